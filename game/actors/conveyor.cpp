/*
 * Each frame either moves the object or wraps it, then checks the rope against the coordinate held
 * in `used`. At or below the window's low end neither branch runs and the object stays put.
 */
#include "game/actors/conveyor.hpp"

#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace rw::game {

void Conveyor::update() {
  temp = transform().position();
  Vec3 p = temp;
  float& along = profile_->axis == ConveyorAxis::X ? p.x : p.y;
  // The coordinate the frame began from, or the one it wraps to.
  float used = along;
  if (profile_->extra == ConveyorExtra::LogCoordinate) log::debugLine(log::numberText(along));
  if (along > profile_->low && along < profile_->high) {
    along += speed * engine().time().deltaTime();
    transform().setPosition(p);
  } else if (along > profile_->wrapAbove) {
    // `used` takes the wrapped value too, so `movement` arriving at -16 does not count as past 4.5
    // in that frame.
    along = used = profile_->wrapTo;
    transform().setPosition(p);
  }
  if (profile_->extra == ConveyorExtra::ReleaseRope && used > profile_->releaseAt) releaseRope();
}

void Conveyor::releaseRope() {
  GameObject* holder = stillcon.get();
  if (!holder) return;
  SpringJoint2D* rope = holder->getComponent<SpringJoint2D>();
  // Both joints must exist, but only the holder's is removed; with that one gone, later calls stop
  // here.
  if (!rope || !gameObject().getComponent<SpringJoint2D>()) return;
  holder->removeComponent(rope);
  if (GameObject* image = line.get()) image->setActive(false);
}

}  // namespace rw::game
