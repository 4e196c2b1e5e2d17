/*
 * Sets the rope's anchor each frame and starts a delayed task that pins another body.
 */
#include "game/actors/rope_pin.hpp"

#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace rw::game {

void RopePin::update() {
  SpringJoint2D* rope = gameObject().getComponent<SpringJoint2D>();
  if (!rope) return;
  rope->setConnectedAnchor(kConnectedAnchor);
  startTask(dealy());
}

Task RopePin::dealy() {
  co_await waitSeconds(kPinDelay);
  // `pl` is looked up after the wait because it may be destroyed during it.
  if (GameObject* pinned = pl.get()) Body2D::of(*pinned).setKinematic(true);
}

}  // namespace rw::game
