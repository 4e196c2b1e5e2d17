/*
 * Turns the text after `--level` into a level number and packs it as a command-line option. The
 * check and apply steps both use parseLevelOption(), so they cannot disagree on what is valid.
 */
#include "game/screens/level_option.hpp"

#include <charconv>

#include "game/screens/level_selection.hpp"
#include "game/state/game_state.hpp"

namespace rw::game {

std::optional<int> parseLevelOption(const std::string& text) {
  int number = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character it cannot use, so the end test rejects "12x". A
  // leading space or "+" fails as well, while "007" gives 7 and "-1" parses but fails the range
  // test below.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < 0 || number >= LevelConrtoller::kLevels) return std::nullopt;
  return number;
}

GameOption levelOption() {
  GameOption option;
  option.name = "--level";
  option.typeName = "N";
  option.help = "Play level N (0 to 39) as if chosen on the level screen: its wins store under its own best score";
  option.check = [](const std::string& text) -> std::string {
    if (parseLevelOption(text)) return "";
    return "expected a level number from 0 to " + std::to_string(LevelConrtoller::kLevels - 1) + "; got '" + text + "'";
  };
  option.apply = [](Engine&, const std::string& text) -> std::string {
    int number = parseLevelOption(text).value_or(0);
    Locklevel::levelNumber = number;
    return "level" + std::to_string(number);
  };
  return option;
}

}  // namespace rw::game
