/*
 * Carries the mute flag between memory and the preferences store; toggling changes the flag first
 * and then saves the value that matches it.
 */
#include "game/state/sound_setting.hpp"

#include "game/state/game_state.hpp"
#include "game/state/preference_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"

namespace rw::game {

void loadSoundSetting(const Prefs& prefs) {
  std::string value = prefs.getString(prefkeys::kSound);
  if (value == prefkeys::kSoundOff) maincode::score = 1;
  if (value == prefkeys::kSoundOn) maincode::score = 0;
}

void saveSound(Prefs& prefs, const char* value) {
  prefs.setString(prefkeys::kSound, value);
  log::debugLine("save");
}

bool toggleSound(Prefs& prefs) {
  if (maincode::score == 1) {
    maincode::score = 0;
    saveSound(prefs, prefkeys::kSoundOn);
    // Returning here keeps the next test from seeing the fresh 0 and muting the sound again.
    return true;
  }
  if (maincode::score == 0) {
    maincode::score = 1;
    saveSound(prefs, prefkeys::kSoundOff);
    return true;
  }
  return false;
}

}  // namespace rw::game
