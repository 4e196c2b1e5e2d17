/*
 * Chains the registration functions of the game's areas in a fixed order behind one call.
 * Command-line options have a call of their own, so either can be done without the other.
 */
#include "game/register_game.hpp"

#include "game/actors/register_actors.hpp"
#include "game/actors/register_gadgets.hpp"
#include "game/actors/register_moving.hpp"
#include "game/cutter/register_cutter.hpp"
#include "game/rope/register_rope.hpp"
#include "game/sandbox/sandbox_behaviours.hpp"
#include "game/screens/level_option.hpp"
#include "game/screens/register_screens.hpp"
#include "game/sound/register_sound.hpp"
#include "game/state/game_state.hpp"

namespace rw::game {

// A new area's register function has to be added here for its types to be included.
void registerGameTypes() {
  registerStateTypes();
  registerScreenTypes();
  registerSoundTypes();
  registerCutterTypes();
  registerRopeTypes();
  registerActorTypes();
  registerGadgetTypes();
  registerMovingTypes();
  registerSandboxTypes();
}

}  // namespace rw::game

namespace rw::game {

void registerGameOptions() { addGameOption(levelOption()); }

}  // namespace rw::game
