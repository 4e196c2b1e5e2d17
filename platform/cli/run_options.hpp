#pragma once
// What the command line asks a run to do (docs/automation.md lists the options).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"

namespace rw {

class Engine;

// An option the game adds to the command line; the engine only parses it and hands over its
// value. `check` returns "" when the value will do, else what is wrong with it; `apply` runs
// after --pref values are stored and before the first scene loads, and returns the scene the
// option opens when --scene is not given ("" for none).
struct GameOption {
  std::string name;      // "--level"
  std::string typeName;  // "N"
  std::string help;
  std::function<std::string(const std::string& value)> check;
  std::function<std::string(Engine& engine, const std::string& value)> apply;
};

// Adds an option to every later parse of the command line (the game calls it before running).
void addGameOption(GameOption option);
const std::vector<GameOption>& gameOptions();

struct RunOptions {
  bool headless = false;
  std::optional<std::string> scene;     // none: the default scene of the content
  std::optional<long long> frames;      // none: until quit (window) or the script's end (headless)
  RuntimePlatform platform = RuntimePlatform::Editor;
  int width = 1280, height = 720;
  std::optional<std::filesystem::path> prefsFile;  // none: the player's store, or in memory when headless
  log::Level logLevel = log::Level::Info;
  std::vector<std::pair<std::string, Prefs::Value>> prefs;  // --pref, in the order given
  std::optional<std::filesystem::path> input, dump, screenshot;
  std::optional<std::filesystem::path> record;  // --record: the run's input written as a script
  std::optional<long long> screenshotAt;  // frame index, from 0
  std::vector<std::pair<const GameOption*, std::string>> game;  // the game's options given, in order
};

// Parses argv into `out`. Returns -1 to go on with the run, or the exit code to end with at
// once: 0 after --help, 2 after a bad option (its message already printed to stderr).
int parseCommandLine(int argc, char** argv, RunOptions& out);

// A --pref value: an int when the text is a whole integer that fits, else the text itself.
Prefs::Value prefValueOf(const std::string& text);

}  // namespace rw
