#pragma once
// `joint`: re-anchors the rope its own object carries and then pins a body. Every frame the
// spring joint is there, its connected anchor is set to (0, 1.2) and a timed task `dealy` is
// started that, half a second later, makes `pl`'s body kinematic: so `pl` stops 0.5 s after the
// rope first appears and is made kinematic again every frame after that while the rope lasts.
#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rw::game {

class RopePin : public Behaviour {
 public:
  // Where the rope ends on the connected body, in that body's local space.
  static constexpr Vec2 kConnectedAnchor{0, 1.2f};
  static constexpr double kPinDelay = 0.5;  // seconds

  Ref<GameObject> pl;  // the object whose body is pinned

  void update() override;
  Task dealy();
};

}  // namespace rw::game
