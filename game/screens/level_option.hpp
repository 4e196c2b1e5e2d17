#pragma once
// The command line's `--level N`: plays level N as choosing it on the level screen would. The
// current level number becomes N (so a win stores under "bestScore" + N and unlocks from N), and
// without --scene the run opens the level's scene "level" + N.
#include <optional>
#include <string>

#include "platform/cli/run_options.hpp"

namespace rw::game {

// The number `--level` takes: whole decimal digits, 0 to 39. Nullopt for anything else.
std::optional<int> parseLevelOption(const std::string& text);

GameOption levelOption();

}  // namespace rw::game
