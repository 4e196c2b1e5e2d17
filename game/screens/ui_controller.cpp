#include "game/screens/ui_controller.hpp"

#include "game/screens/fader.hpp"
#include "game/screens/scene_flow.hpp"
#include "game/sound/sound_object.hpp"
#include "game/state/game_state.hpp"
#include "game/state/preference_keys.hpp"
#include "game/state/progress.hpp"
#include "game/state/sound_setting.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/ui_image.hpp"

namespace rw::game {

void UIController::onCreate() {
  Prefs& prefs = engine().prefs();
  loadSoundSetting(prefs);
  // The image changes only for a stored setting; a first start keeps the authored one.
  std::string stored = prefs.getString(prefkeys::kSound);
  if (stored == prefkeys::kSoundOff) showSound(1);
  if (stored == prefkeys::kSoundOn) showSound(0);
}

void UIController::onSceneLoaded() { startTimeRunning(); }

void UIController::start() {
  isPause = false;
  // A bare controller, one that only holds the pause flag, has no screens to switch.
  if (_canvas) EnableScreen(*_startScreen);
}

void UIController::EnableScreen(GameObject& screen) {
  Transform& canvas = _canvas->transform();
  for (size_t i = 0; i < canvas.childCount(); ++i) canvas.child(i)->gameObject().setActive(false);
  screen.setActive(true);
}

void UIController::showSound(int sprite) {
  if (!_soundButton) return;
  auto* image = _soundButton->gameObject().getComponent<UIImage>();
  if (!image) throw SetupError("_soundButton '" + _soundButton->gameObject().path() + "' has no UIImage");
  image->setSprite(_sprite.at(static_cast<size_t>(sprite)));
}

void UIController::clickSound() {
  if (_sound) spawnSoundObject(_sound, gameObject());
}

void UIController::OnClickPause(bool isActive) {
  setValue(!Value());
  clickSound();
  isPause = isActive;
  EnableScreen(isActive ? *_PauseScreen : *_startScreen);
}

void UIController::OnClickMenu() {
  clickSound();
  engine().scenes().load(kLevelScreenScene);
}

void UIController::OnClickReplay() {
  clickSound();
  // Replaying keeps the current level number: the level starts again from its authored state.
  Initiate::Fade(engine().scenes().activeName(), Color::white(), 1);
}

void UIController::OnClickSound() {
  if (toggleSound(engine().prefs())) showSound(maincode::score == 0 ? 0 : 1);
}

void UIController::UnlockLevel() {
  clickSound();
  UnlockLevels();
}

void UIController::UnlockLevels() {
  log::debugLine("unlocaked level");
  unlockNextLevel(engine().prefs());
  startTask(loading.DisplayLoadingScreen(kLevelScreenScene));
}

}  // namespace rw::game
