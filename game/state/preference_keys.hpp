#pragma once
// The keys of the preferences store, and the values the game writes under them.
#include <string>

namespace rw::game::prefkeys {

inline constexpr const char* kSound = "Sound";     // string: kSoundOff or kSoundOn
inline constexpr const char* kSoundOff = "sound";  // note: "sound" means muted
inline constexpr const char* kSoundOn = "sound1";
inline constexpr const char* kLevel = "Level";     // int: highest level that may be started
inline constexpr const char* kUnlock = "Unlock";   // string: "unlock" + counter

// The best total of level n: "bestScore" followed by n in decimal, no leading zeros.
inline std::string bestScore(int level) { return "bestScore" + std::to_string(level); }

}  // namespace rw::game::prefkeys
