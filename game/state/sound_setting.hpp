#pragma once
// The shared rules for the sound setting: loading it from the store when a menu, in-level
// controls or a button panel is created, and toggling it from their sound buttons.
namespace rw {
class Prefs;
}

namespace rw::game {

// "sound" sets the muted flag, "sound1" clears it; anything else (a first start) leaves it.
void loadSoundSetting(const Prefs& prefs);

// Flips the flag between 0 and 1 and saves the matching value; any other flag value is left
// alone and nothing is saved. Returns true when it toggled.
bool toggleSound(Prefs& prefs);

// Writes the value under "Sound", then the debug line "save".
void saveSound(Prefs& prefs, const char* value);

}  // namespace rw::game
