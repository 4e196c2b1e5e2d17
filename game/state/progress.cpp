#include "game/state/progress.hpp"

#include "game/state/game_state.hpp"
#include "game/state/preference_keys.hpp"
#include "platform/prefs/prefs.hpp"

namespace rw::game {

void unlockNextLevel(Prefs& prefs) {
  int open = prefs.getInt(prefkeys::kLevel);
  if (open == Locklevel::levelNumber) prefs.setInt(prefkeys::kLevel, open + 1);
}

bool isLevelOpen(const Prefs& prefs, int level) { return level <= prefs.getInt(prefkeys::kLevel); }

int bestScore(const Prefs& prefs, int level) { return prefs.getInt(prefkeys::bestScore(level)); }

}  // namespace rw::game
