/*
 * Opens the level a button names and handles the ways back out of the screen. Selectlevel() goes
 * from the button's text to a scene name, tests it, and only then enters the level and starts the
 * loading screen task. The unlock counter `l` is stepped by stopsound() alone and does not affect
 * which level can be chosen.
 */
#include "game/screens/level_picker.hpp"

#include "game/screens/scene_flow.hpp"
#include "game/state/preference_keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw::game {

void Levelselected::onCreate() {
  // The stored counter is read, but nothing on this screen depends on it.
  (void)engine().prefs().getString(prefkeys::kUnlock);
  log::debugLine(std::to_string(l));
}

void Levelselected::onSceneLoaded() { startTimeRunning(); }

void Levelselected::start() {
  loading.hide();
  dealy = 2;
}

void Levelselected::update() {
  if (engine().input().backPressed()) back1();
}

void Levelselected::Selectlevel(std::string worldLevel) {
  // The argument is appended as it stands: "12" gives "level12". Nothing here checks that it is a
  // number; canOpenScene() decides whether to go on.
  std::string scene = "level" + worldLevel;
  if (!canOpenScene(scene, "Levelselected")) return;
  enterLevelDirectly(scene);
  startTask(loading.DisplayLoadingScreen(scene));
}

void Levelselected::back1() { engine().scenes().load(kMenuScene); }

void Levelselected::save(const std::string& unlock) {
  engine().prefs().setString(prefkeys::kUnlock, unlock);
  log::debugLine("save");
}

// Both lookups run after the wait, so the object has to exist by then. If either throws, nothing
// has been stored and the counter has not moved. On the first run, with l at 1, it looks for
// "Level2", stores "unlock1" and leaves l at 2.
Task Levelselected::stopsound() {
  co_await waitSeconds(2);
  std::string name = "Level" + std::to_string(l + 1);
  GameObject* level = engine().scene().find(name);
  if (!level) throw SetupError("Levelselected: no object named '" + name + "'");
  auto* animator = level->getComponent<Animator>();
  if (!animator) throw SetupError("Levelselected: '" + name + "' has no Animator");
  animator->setCullingMode(CullingMode::CullUpdateTransforms);
  save("unlock" + std::to_string(l));
  log::debugLine("unlock" + std::to_string(l));
  ++l;
}

void BackButtion::update() {
  if (engine().input().backPressed()) engine().app().quit();
}

}  // namespace rw::game
