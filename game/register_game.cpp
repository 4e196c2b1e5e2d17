#include "game/register_game.hpp"

namespace rw::game {

void registerGameTypes() {}

}  // namespace rw::game
