/*
 * Runs the level buttons and the controller of the screen that holds them. A button reads its open
 * state from the preferences in start() and reuses it at each press. A press passes two tests, the
 * lock and the scene's existence, before it changes the shared Locklevel::levelNumber.
 */
#include "game/screens/level_selection.hpp"

#include "game/screens/scene_flow.hpp"
#include "game/state/game_state.hpp"
#include "game/state/preference_keys.hpp"
#include "game/state/progress.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw::game {

void LevelSelection::start() {
  loading.hide();
  dealy = 2;
  const Prefs& prefs = engine().prefs();
  log::debugLine("level number" + std::to_string(prefs.getInt(prefkeys::kLevel)));
  isUnlocked = isLevelOpen(prefs, levelNumber);
  _locaked->setActive(!isUnlocked);
  _number->setActive(isUnlocked);
}

void LevelSelection::OnClickLevel() {
  if (!isUnlocked) return;
  // Tested before the number is set, so a level without a scene leaves the current level number as
  // it was.
  if (!canOpenScene(loadLevel, "level button " + std::to_string(levelNumber))) return;
  Locklevel::levelNumber = levelNumber;
  startTask(loading.DisplayLoadingScreen(loadLevel));
}

void LevelConrtoller::onSceneLoaded() { startTimeRunning(); }

void LevelConrtoller::onEnable() {
  const Prefs& prefs = engine().prefs();
  // Cleared first, so that switching the screen on again does not add to the last sum.
  totalscore = 0;
  // The sum counts with the current level number, as the score keepers do; it is left at 39.
  for (int n = 0; n < kLevels; ++n) {
    Locklevel::levelNumber = n;
    totalscore += bestScore(prefs, Locklevel::levelNumber);
    _bestScore->setText(std::to_string(totalscore));
  }
}

void LevelConrtoller::update() {
  if (engine().input().backPressed()) OnClickBack();
}

void LevelConrtoller::OnClickBack() { engine().scenes().load(kMenuScene); }

}  // namespace rw::game
