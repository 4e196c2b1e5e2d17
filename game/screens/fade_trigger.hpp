#pragma once
// A GUI button for trying the colour fade: "Start" in the top-left corner (100 x 30 pixels)
// fades to `scene` in `myColor` with damping 0.5.
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace rw::game {

class Test : public Behaviour {
 public:
  std::string scene;
  Color myColor = Color::black();

  void onGui() override;
};

}  // namespace rw::game
