#pragma once
// The Body2D an actor expects on an object. An object without one is the scene's mistake: the
// EmptyRefError names it, and the engine logs it with the behaviour that asked.
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics2d/body2d.hpp"

namespace rw::game {

inline Body2D& bodyOf(const GameObject& object) {
  Body2D* body = object.getComponent<Body2D>();
  if (!body) throw EmptyRefError("object '" + object.path() + "' has no Body2D");
  return *body;
}

}  // namespace rw::game
