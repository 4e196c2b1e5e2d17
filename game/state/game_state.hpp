#pragma once
// The process-wide values every scene shares. They start at zero when the process starts, keep
// their value across scene loads, and are never saved as such: what must survive a restart
// goes to the preferences store (see progress.hpp and sound_setting.hpp).
#include <cstdint>

#include "platform/core/behaviour.hpp"

namespace rw::game {

// Holds the sound-muted flag: 1 = sound off, 0 = sound on. The game writes only 0 or 1
// (apart from AddPoints); readers comparing with 0 treat anything else as off.
class maincode : public Behaviour {
 public:
  static inline int32_t score = 0;
  static void AddPoints(int pointsToAdd) { score += pointsToAdd; }
};

// Holds the number of the level being played: the suffix of its "bestScore" key and the level
// an unlock compares with.
class Locklevel : public Behaviour {
 public:
  static inline int32_t levelNumber = 0;
};

void registerStateTypes();

}  // namespace rw::game
