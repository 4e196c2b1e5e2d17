/*
 * Looks up the panel's animator at each call and names both the panel's path and the wanted state
 * when there is none.
 */
#include "game/screens/screen_panels.hpp"

#include <string>

#include "platform/anim/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace rw::game {

void playState(GameObject& panel, std::string_view state) {
  auto* animator = panel.getComponent<Animator>();
  if (!animator) throw SetupError("'" + panel.path() + "' has no Animator to play '" + std::string(state) + "'");
  animator->play(state);
}

}  // namespace rw::game
