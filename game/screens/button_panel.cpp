/*
 * Carries out the panels' controls, with one set of methods that branches on the profile row given
 * to the constructor. Creation loads the sound setting where the row asks for it, and each frame
 * polls the back key and refreshes the sound button. The controls then act on the scene manager,
 * the clock and the preferences. Two of them finish by calling pause(), so a single method owns
 * the change of time scale and the pause panel that goes with it.
 */
#include "game/screens/button.hpp"

#include "game/screens/fader.hpp"
#include "game/screens/scene_flow.hpp"
#include "game/sound/sound_object.hpp"
#include "game/state/game_state.hpp"
#include "game/state/progress.hpp"
#include "game/state/sound_setting.hpp"
#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw::game {

// Keeps the address of the profile, not a copy, so the row must outlive the panel. The rows of
// buttonPanelProfiles() do, as they are static.
ButtonPanel::ButtonPanel(const ButtonPanelProfile& profile, PauseFlag held)
    : PauseFlagHolder(held), profile_(&profile) {}

void ButtonPanel::onCreate() {
  if (profile_->soundControls) loadSoundSetting(engine().prefs());
}

void ButtonPanel::onSceneLoaded() { startTimeRunning(); }

void ButtonPanel::start() {
  // A bare panel, one that only holds the pause flag, has no loading screen to hide.
  if (profile_->loadingScreen && loading.panel) loading.hide();
  if (profile_->keepsLevelName) currentLevel = engine().scenes().activeName();
}

void ButtonPanel::update() {
  if (engine().input().backPressed()) {
    if (profile_->backKey == PanelBackKey::ToMenu) engine().scenes().load(kMenuScene);
    if (profile_->backKey == PanelBackKey::Quit) engine().app().quit();
  }
  if (profile_->soundControls) showSoundState();
}

void ButtonPanel::showSoundState() {
  // A panel with no sound button is allowed, but a sound button without a UIImage is a setup error
  // and throws.
  if (!audioon) return;
  auto* image = audioon->getComponent<UIImage>();
  if (!image) throw SetupError("audioon '" + audioon->path() + "' has no UIImage to show the sound state");
  // A score of 1 stands for sound off and 0 for sound on. Other values leave the sprite as it is.
  if (maincode::score == 1) image->setSprite(image2);
  if (maincode::score == 0) image->setSprite(image1);
}

void ButtonPanel::clickSound() {
  if (profile_->clickSounds && buton) spawnSoundObject(buton, gameObject());
}

void ButtonPanel::pause() {
  clickSound();
  if (profile_->keepsPauseFlag) setValue(!Value());
  Time& time = engine().time();
  // The time scale picks the branch, not the flag toggled above, so a row without keepsPauseFlag
  // pauses in the same way. The two agree as long as they start in step: flag false while time
  // runs.
  if (time.timeScale() > 0) {
    pausemanger->setActive(true);
    time.setTimeScale(0);
  } else {
    time.setTimeScale(1);
    pausemanger->setActive(false);
  }
}

void ButtonPanel::replay() {
  if (profile_->replay == PanelReplay::Fade)
    Initiate::Fade(scene, myColor, 2);
  else
    engine().scenes().load(engine().scenes().activeIndex());
}

void ButtonPanel::replay1() {
  log::debugLine("1234567890");
  replay();
  clickSound();
}

void ButtonPanel::replay2() {
  log::debugLine("1234567890");
  clickSound();
  replay();
  // The fade advances by frame time and stands still at time scale 0. Pressed while paused, this
  // call sets the scale back to 1 and lets the fade run. It is a toggle, so it does the opposite
  // when time is running.
  pause();
}

void ButtonPanel::nxtbtn() {
  if (profile_->logsNext) log::debugLine("next Level");
  clickSound();
  // Unlocking comes before the scene test below, so the win still counts when `levelToLoad` cannot
  // be opened.
  if (profile_->next != PanelNext::ToLevelScreen) UnlockLevels();
  if (profile_->next != PanelNext::UnlockBehindLoadingScreen) {
    engine().scenes().load(kLevelScreenScene);
    return;
  }
  if (!canOpenScene(levelToLoad, profile_->name)) return;
  enterLevelDirectly(levelToLoad);
  startTask(loading.DisplayLoadingScreen(levelToLoad));
}

void ButtonPanel::UnlockLevels() {
  if (profile_->logsNext) log::debugLine("unlocaked level");
  unlockNextLevel(engine().prefs());
}

void ButtonPanel::nxtbtn1() {
  clickSound();
  log::debugLine("1234567890");
  engine().scenes().load(kLevelScreenScene);
  pause();
}

void ButtonPanel::audio() {
  if (profile_->soundControls) toggleSound(engine().prefs());
}

}  // namespace rw::game
