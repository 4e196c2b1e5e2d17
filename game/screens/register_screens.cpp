/*
 * Gathers the registration of the screen types into one call that runs the three groups in turn.
 */
#include "game/screens/register_screens.hpp"

#include "game/screens/level_progress.hpp"
#include "game/screens/register_menus.hpp"
#include "game/screens/register_scene_changes.hpp"

namespace rw::game {

void registerScreenTypes() {
  registerMenuTypes();
  registerSceneChangeTypes();
  registerProgressTypes();
}

}  // namespace rw::game
