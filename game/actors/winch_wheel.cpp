/*
 * Splits the work between pointer events, which only set flags and switch the cutter, and update,
 * which acts on the flags. On a drag frame update measures the pointer's angle, turns the wheel by
 * the change, then steps the rope; otherwise it eases the wheel upright. oldRotation links these
 * steps and carries the angle into the next frame.
 */
#include "game/actors/winch_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/render/camera.hpp"

namespace rw::game {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// `degrees` brought into (-180, 180].
float signedDegrees(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so both ends need folding: 350 becomes -10 and -350 becomes 10.
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

void WinchWheel::onPointerDown() {
  if (isRotated) return;
  isRotated = true;
  if (GameObject* cutter = knife.get()) cutter->setActive(false);
}

void WinchWheel::onPointerDrag() { isStarted = true; }

void WinchWheel::onPointerUp() {
  if (!isRotated) return;
  if (GameObject* cutter = knife.get()) cutter->setActive(true);
  isRotated = false;
  isStarted = false;
}

void WinchWheel::update() {
  if (!isStarted) {
    rightItself();
    return;
  }
  yxiz += 1;
  float angle = pointerAngle();
  // While the mark is still there the current angle is adopted, which makes this frame's turn zero
  // instead of a jump.
  if (oldRotation == kLevel) oldRotation = angle;
  // turnBy folds the difference: going from 179 to -179 gives -358, applied as a 2 degree turn.
  turnBy(angle - oldRotation);
  oldRotation = angle;
  // Comes after oldRotation is refreshed, because winchStep picks its direction from it.
  winchStep(engine().time().deltaTime());
}

float WinchWheel::pointerAngle() {
  mousePos = engine().input().mousePosition().xy();
  const Camera& camera = engine().camera();
  Vec3 wheel = transform().position();
  screenPos = camera.screenToWorld({mousePos.x, mousePos.y, wheel.z - camera.position.z});
  return std::atan2(screenPos.y - wheel.y, screenPos.x - wheel.x) * kDegreesPerRadian;
}

// A step that would take the rope past a bound is taken back, so it stops just inside it.
void WinchWheel::winchStep(float dt) const {
  const GameObject* holder = box.get();
  SpringJoint2D* rope = holder ? holder->getComponent<SpringJoint2D>() : nullptr;
  if (!rope) return;
  float length = rope->distance();
  if (oldRotation > kLevel) {
    length += dt;
    if (length > kMaxLength) length -= dt;
  } else if (oldRotation < kLevel) {
    length -= dt;
    if (length < kMinLength) length += dt;
  }
  rope->setDistance(length);
}

void WinchWheel::turnBy(float degrees) {
  transform().setRotation(Quat::fromZ(signedDegrees(degrees)) * transform().rotation());
}

void WinchWheel::rightItself() {
  float z = signedDegrees(transform().rotation().zDegrees());
  if (z == 0) return;
  // The last step is cut to what remains: at 20 a frame, 50 goes to 30, 10, then exactly 0 without
  // overshooting.
  float step = std::min(std::abs(z), RoateSpeed);
  transform().setRotation(Quat::fromZ(z > 0 ? z - step : z + step));
}

}  // namespace rw::game
