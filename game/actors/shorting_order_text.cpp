/*
 * Overrides the renderer's authored sorting order once, at start; nothing reapplies it later.
 */
#include "game/actors/shorting_order_text.hpp"

#include "platform/render/world_renderer.hpp"

namespace rw::game {

void ShortingOrderText::start() {
  Ref<WorldRenderer>(gameObject().getComponent<WorldRenderer>())->sortingOrder = kSortingOrder;
}

}  // namespace rw::game
