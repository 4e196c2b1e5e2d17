#pragma once
// The winch wheel (`testing`): the player presses it and turns the pointer around it to pay out
// or reel in the rope of `box`. While the pointer is above the wheel's centre (more than 1
// degree) the rope grows by 1 world unit per second up to about 15; below it (under 1 degree)
// it shortens at the same rate down to about 1.9; at exactly 1 degree it stays. The swipe
// cutter (`knife`) is switched off while the wheel is held, so turning it cuts nothing, and on
// again when it is let go, whatever it was before.
//
// The wheel itself turns with the pointer around it while held and eases back upright, at most
// `RoateSpeed` degrees a frame, once let go. Its turn is for the eye only: the rope follows the
// pointer's angle, not the wheel's. Reads no pause flag.
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rw {
class SpringJoint2D;
}

namespace rw::game {

class WinchWheel : public Behaviour {
 public:
  static constexpr float kMaxLength = 15;   // world units
  static constexpr float kMinLength = 1.9f;
  // The pointer angle (degrees) that divides paying out from reeling in; also the mark of an
  // `oldRotation` not yet taken from the pointer.
  static constexpr float kLevel = 1;

  Ref<GameObject> box;         // its spring joint is the winch rope
  Vec2 mousePos{};             // the pointer, in pixels, this drag frame
  Ref<GameObject> knife;       // the swipe cutter's object
  Vec3 screenPos{};            // the pointer in the world at the wheel's depth
  float RoateSpeed = 20;       // degrees a frame the wheel rights itself at after release
  bool isRotated = false;      // pressed, cutter off
  bool isStarted = false;      // dragged since the press
  float yxiz = 0;              // drag frames counted; not read
  float oldRotation = kLevel;  // the pointer's angle around the wheel, degrees
  Ref<SpringJoint2D> spring1;  // not used

  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;
  void update() override;

 private:
  // The pointer's angle around the wheel, degrees in -180 .. 180, 0 to the right.
  float pointerAngle();
  void winchStep(float dt) const;
  void turnBy(float degrees);
  void rightItself();
};

}  // namespace rw::game
