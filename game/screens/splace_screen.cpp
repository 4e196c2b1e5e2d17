/*
 * Runs the main menu: its panels, the sound button and the way to the level screen. Opening
 * switches a panel on and then plays its state; closing plays the state first and leaves a short
 * task to switch the panel off. The sound image is set from the stored setting in onCreate() and
 * again after a toggle, both through showSound().
 */
#include "game/screens/splace_screen.hpp"

#include "game/screens/scene_flow.hpp"
#include "game/screens/screen_panels.hpp"
#include "game/state/game_state.hpp"
#include "game/state/preference_keys.hpp"
#include "game/state/sound_setting.hpp"
#include "platform/app/application.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_image.hpp"

namespace rw::game {

void SplaceScreen::onCreate() {
  Prefs& prefs = engine().prefs();
  loadSoundSetting(prefs);
  // The image changes only for a stored setting; a first start keeps the authored one.
  std::string stored = prefs.getString(prefkeys::kSound);
  // Sprite 1 stands for sound off and sprite 0 for sound on, so the order of the _sprite list
  // matters.
  if (stored == prefkeys::kSoundOff) showSound(1);
  if (stored == prefkeys::kSoundOn) showSound(0);
}

void SplaceScreen::onSceneLoaded() { startTimeRunning(); }

void SplaceScreen::start() {
  // Does by hand what the row's hidden list asks for, the panel off and the caption emptied; the
  // spinner is left as it is.
  loading.panel->setActive(false);
  _aboutUsScreen->setActive(false);
  _settingScreen->setActive(false);
  _exitScreen->setActive(false);
  _startScreen->setActive(true);
  loading.caption->setText("");
}

void SplaceScreen::update() {
  if (!engine().input().backPressed()) return;
  // Played first: an animator switched off starts the state when it is switched on.
  playState(*_exitScreen, "exiton");
  _exitScreen->setActive(true);
}

void SplaceScreen::OnClickPlay() { startTask(loading.DisplayLoadingScreen(kLevelScreenScene)); }

void SplaceScreen::OnClickSetting(bool isActive) {
  if (isActive)
    openPanel(*_settingScreen, "setting_animatio");
  else
    closePanel(*_settingScreen, "settingoff");
}

void SplaceScreen::OnClickAboutUS(bool isActive) {
  if (isActive)
    openPanel(*_aboutUsScreen, "abouton1");
  else
    closePanel(*_aboutUsScreen, "aboutoff");
}

void SplaceScreen::ExitYes() { engine().app().quit(); }

void SplaceScreen::ExitNo() { closePanel(*_exitScreen, "exitoff"); }

void SplaceScreen::openPanel(GameObject& panel, const char* state) {
  // Switched on before the state is played, the reverse of the order update() uses for the exit
  // panel.
  panel.setActive(true);
  playState(panel, state);
}

void SplaceScreen::closePanel(GameObject& panel, const char* state) {
  playState(panel, state);
  // The panel must stay on while its closing state plays, so switching it off is left to a task.
  startTask(DeactivePanel(&panel));
}

Task SplaceScreen::DeactivePanel(Ref<GameObject> panel) {
  co_await waitSeconds(0.2);
  // A panel reopened meanwhile still goes: the close that started this wait wins.
  panel->setActive(false);
}

void SplaceScreen::OnClickSound() {
  // The image changes only when toggleSound() returns true; a score of 0 then picks sprite 0, the
  // one for sound on.
  if (toggleSound(engine().prefs())) showSound(maincode::score == 0 ? 0 : 1);
}

void SplaceScreen::showSound(int sprite) {
  auto* image = _musicButton->getComponent<UIImage>();
  if (!image) throw SetupError("_musicButton '" + _musicButton->path() + "' has no UIImage");
  // at() checks the index, so a _sprite list with fewer than two entries throws when sprite 1 is
  // asked for.
  image->setSprite(_sprite.at(static_cast<size_t>(sprite)));
}

}  // namespace rw::game
