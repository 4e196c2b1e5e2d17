#pragma once
// Saved progress: which levels are open, and the best score of each.
namespace rw {
class Prefs;
}

namespace rw::game {

// Raises "Level" by one only when the level just played (the current level number) is the
// highest open one; "Level" never goes down, also when it cannot be read (nothing is written then).
void unlockNextLevel(Prefs& prefs);

// A level button numbered n is open exactly when n <= the stored "Level".
bool isLevelOpen(const Prefs& prefs, int level);

int bestScore(const Prefs& prefs, int level);

// Stores `total` as the level's best score when it is not lower than the stored one. Nothing
// is written when the stored score cannot be read: it is not taken for 0.
void recordBestScore(Prefs& prefs, int level, int total);

}  // namespace rw::game
