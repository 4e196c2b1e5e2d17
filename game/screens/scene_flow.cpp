/*
 * Holds the shared checks and settings around a change of scene. A level's number is read from its
 * scene name, and enterLevelDirectly() stores it in the shared Locklevel::levelNumber.
 */
#include "game/screens/scene_flow.hpp"

#include <charconv>

#include "game/state/game_state.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw::game {

std::optional<int> levelNumberOfScene(std::string_view scene) {
  constexpr std::string_view prefix = "level";
  if (!scene.starts_with(prefix)) return std::nullopt;
  std::string_view digits = scene.substr(prefix.size());
  if (digits.empty()) return std::nullopt;
  // Keeps out a sign, which from_chars would accept: "level-1" would otherwise give -1.
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  int number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Digits alone can still be too large for an int: "level99999999999" ends here with nullopt.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

bool canOpenScene(const std::string& scene, std::string_view owner) {
  if (engine().scenes().exists(scene)) return true;
  log::error(std::string(owner) + ": cannot open scene '" + scene + "': there is no content/scenes/" + scene +
             ".json yet; staying on this screen");
  return false;
}

void enterLevelDirectly(std::string_view scene) {
  if (std::optional<int> number = levelNumberOfScene(scene)) Locklevel::levelNumber = *number;
}

void startTimeRunning() { engine().time().setTimeScale(1); }

}  // namespace rw::game
