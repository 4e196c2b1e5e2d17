/*
 * Logs the size once, from start(); an object without a WorldRenderer logs nothing.
 */
#include "game/actors/bounds_log.hpp"

#include "platform/core/log.hpp"
#include "platform/render/world_renderer.hpp"

namespace rw::game {

void BoundsLog::start() {
  if (const WorldRenderer* renderer = gameObject().getComponent<WorldRenderer>())
    log::debugLine(log::vectorText(renderer->bounds().size));
}

}  // namespace rw::game
