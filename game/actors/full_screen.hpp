#pragma once
// Fits a background sprite to the main camera's view when its object is created: it moves to
// the origin and scales by the factor that makes the sprite as wide as the view (landscape
// or square) or as high as it (portrait). The z scale becomes 0.
#include "platform/core/behaviour.hpp"

namespace rw::game {

class FullScreen : public Behaviour {
 public:
  void onCreate() override;
};

}  // namespace rw::game
