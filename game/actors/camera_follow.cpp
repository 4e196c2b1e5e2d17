/*
 * Both followers turn the gap to the target into a nearby goal with travelTowards, keep it in
 * targetPos and move a quarter of the way there. CameraFollow skips the move outside its window,
 * while CameraFollow1 clamps the goal and may step twice.
 */
#include "game/actors/camera_follow.hpp"

#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"

namespace rw::game {

namespace {

constexpr float kSpeedPerUnit = 5.0f;
constexpr float kMinDistance = 0.00001f;
constexpr float kStepShare = 0.25f;

// The goal one frame's travel along the direction to the target, ignoring depth.
Vec3 travelTowards(Vec3 from, Vec3 to, float& interpVelocity, float frameTime) {
  Vec3 d{to.x - from.x, to.y - from.y, 0};
  float length = d.length();
  interpVelocity = kSpeedPerUnit * length;
  // A gap of 0.00001 or less gives a zero direction, which avoids dividing by zero when the camera
  // is already on the target.
  Vec3 n = length > kMinDistance ? d / length : Vec3{};
  return from + n * (interpVelocity * frameTime);
}

}  // namespace

void CameraFollow::start() { targetPos = transform().position(); }

void CameraFollow::fixedUpdate() {
  if (!target) return;
  Vec3 p = transform().position();
  Vec3 goal = travelTowards(p, target->transform().position(), interpVelocity, engine().time().deltaTime());
  targetPos = {goal.x, -0.04f, p.z};
  if (targetPos.x > 0 && targetPos.x < 9) {
    movement = 1;
    // With the target 2 units to the right at the same height and a frame time of 0.02, the goal
    // is 0.2 ahead and this moves x by 0.05.
    transform().setPosition(p + (targetPos - p) * kStepShare);
  }
}

void CameraFollow1::start() { targetPos = transform().position(); }

bool CameraFollow1::aimAtTarget() {
  targetPos = travelTowards(transform().position(), target->transform().position(), interpVelocity,
                            engine().time().deltaTime());
  if (targetPos.x < 0.2f) {
    targetPos.x = 0.2f;
    return false;
  }
  if (targetPos.x > 35) {
    log::debugLine(log::vectorText(targetPos));
    targetPos.x = 35;
    return false;
  }
  return true;
}

void CameraFollow1::quarterStep() {
  Vec3 p = transform().position();
  transform().setPosition(p + (targetPos - p) * kStepShare);
}

void CameraFollow1::fixedUpdate() {
  bool insideEnds = target ? aimAtTarget() : true;
  if (insideEnds && targetPos.x > 10 && targetPos.x < 35) {
    quarterStep();
    // Raised after the first step, so within this call only the second step eases toward the
    // floored height.
    if (targetPos.y < 0.2f) targetPos.y = 0.2f;
  }
  if (targetPos.y > -0.5f && targetPos.y < 16) quarterStep();
}

}  // namespace rw::game
