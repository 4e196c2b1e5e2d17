/*
 * Makes the two holders of shared static values known to the type registry.
 */
#include "game/state/game_state.hpp"
#include "platform/core/type_builder.hpp"

namespace rw::game {

void registerStateTypes() {
  auto& registry = TypeRegistry::instance();
  registry.add<maincode>("maincode");
  registry.add<Locklevel>("Locklevel");
}

}  // namespace rw::game
