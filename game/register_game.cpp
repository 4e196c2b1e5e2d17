#include "game/register_game.hpp"

#include "game/screens/register_screens.hpp"
#include "game/state/game_state.hpp"

namespace rw::game {

void registerGameTypes() {
  registerStateTypes();
  registerScreenTypes();
}

}  // namespace rw::game
