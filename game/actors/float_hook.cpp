/*
 * Sets the gravity scale anew every frame, so it follows the rope both ways; a missing hook counts
 * as no rope.
 */
#include "game/actors/float_hook.hpp"

#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace rw::game {

void FloatHook::update() {
  GameObject* player = Player.get();
  if (!player) return;
  const GameObject* holder = hook.get();
  bool holding = holder && holder->getComponent<SpringJoint2D>();
  Body2D::of(*player).setGravityScale(holding ? kFloating : kFalling);
}

}  // namespace rw::game
