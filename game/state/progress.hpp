#pragma once
// Saved progress: which levels are open, and the best score of each.
namespace rw {
class Prefs;
}

namespace rw::game {

// Raises "Level" by one only when the level just played (the current level number) is the
// highest open one; "Level" never goes down.
void unlockNextLevel(Prefs& prefs);

// A level button numbered n is open exactly when n <= the stored "Level".
bool isLevelOpen(const Prefs& prefs, int level);

int bestScore(const Prefs& prefs, int level);

}  // namespace rw::game
