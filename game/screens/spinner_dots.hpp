#pragma once
// How a loading spinner shows that it turns: canvas elements are laid out without rotation, so
// this draws a ring of dots over its element in the GUI pass, turned by the object's own z
// angle, the leading dot brightest and largest. The loading screen turns the object; this only
// draws it, and only while the element is shown.
#include <memory>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace rw {
class Texture;
}

namespace rw::game {

class SpinnerDots : public Behaviour {
 public:
  int dots = 8;
  Color color = Color::white();
  float dotSize = 0.22f;  // of the element's smaller side

  void onGui() override;
};

}  // namespace rw::game
