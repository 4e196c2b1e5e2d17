/*
 * Passes each control straight on to the loading screen, the fade or the sound setting; start()
 * hides the loading parts first, so they appear only when a load begins.
 */
#include "game/screens/scene_change_tryout.hpp"

#include "game/screens/fader.hpp"
#include "game/state/sound_setting.hpp"
#include "platform/loop/engine.hpp"

namespace rw::game {

void SceneChangeTryout::start() { loading.hide(); }

void SceneChangeTryout::OpenWithLoadingScreen(std::string scene) { startTask(loading.DisplayLoadingScreen(std::move(scene))); }

void SceneChangeTryout::FadeTo(std::string scene) { Initiate::Fade(scene, fadeColor, fadeDamp); }

void SceneChangeTryout::ToggleSound() { toggleSound(engine().prefs()); }

}  // namespace rw::game
