#pragma once
// The camera followers: behaviours on the camera object that ease its own transform after a
// target every physics step, inside fixed windows of the level. They move their own object;
// a MainCamera on the same object makes the view follow it.
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rw::game {

// Follows the target's x with the height goal fixed at -0.04; moves only while its goal x lies
// strictly inside (0, 9), so it stops at the last position inside the window.
class CameraFollow : public Behaviour {
 public:
  // Set to 1 whenever the camera moves; nothing reads it.
  static inline int movement = 0;

  float interpVelocity = 0;  // 5 x the distance to the target, recomputed every physics step
  float minDistance = 0;     // not read
  float followDistance = 0;  // not read
  Ref<GameObject> target;
  Vec3 offset{};             // not read
  Vec3 targetPos{};          // the own position before the first frame, then the goal

  void start() override;
  void fixedUpdate() override;
};

// Follows the target in x and y. The goal x is clamped to [0.2, 35] (a debug line at the right
// end); between x 10 and 35 it takes two quarter steps per physics step, else one, and only
// while the goal height lies inside (-0.5, 16). Without a target it eases toward its last goal.
class CameraFollow1 : public Behaviour {
 public:
  float interpVelocity = 0;
  float minDistance = 0;
  float followDistance = 0;
  Ref<GameObject> target;
  Vec3 offset{};
  Vec3 targetPos{};

  void start() override;
  void fixedUpdate() override;

 private:
  // Updates targetPos from the target; false when the goal x was clamped to an end.
  bool aimAtTarget();
  void quarterStep();
};

}  // namespace rw::game
