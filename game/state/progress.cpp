/*
 * Keeps the highest open level and the best scores in the preferences store.
 */
#include "game/state/progress.hpp"

#include <optional>
#include <string>

#include "game/state/game_state.hpp"
#include "game/state/preference_keys.hpp"
#include "platform/prefs/prefs.hpp"

namespace rw::game {

void unlockNextLevel(Prefs& prefs) {
  std::optional<int> open = prefs.readInt(prefkeys::kLevel);
  // With 4 stored, finishing level 4 stores 5, while replaying level 2 changes nothing.
  if (open && *open == Locklevel::levelNumber) prefs.setInt(prefkeys::kLevel, *open + 1);
}

bool isLevelOpen(const Prefs& prefs, int level) { return level <= prefs.getInt(prefkeys::kLevel); }

int bestScore(const Prefs& prefs, int level) { return prefs.getInt(prefkeys::bestScore(level)); }

void recordBestScore(Prefs& prefs, int level, int total) {
  const std::string key = prefkeys::bestScore(level);
  std::optional<int> stored = prefs.readInt(key);
  // An equal total is written again, which leaves the value as it was.
  if (stored && total >= *stored) prefs.setInt(key, total);
}

}  // namespace rw::game
