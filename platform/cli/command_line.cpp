// The one file that includes CLI11 (it is slow to compile).
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

#include "platform/app/application.hpp"
#include "platform/cli/run_options.hpp"

namespace rw {

namespace {

// The limit is inclusive and applies to width and height separately.
constexpr int kMaxWindowSide = 16384;

// Splits at the first 'x', so a second one lands in the height part and fails there. "1280x720"
// gives 1280 and 720; "1280x", "0x720" and "1280x720x2" are refused. The width may already be
// written when the height fails, so the outputs count only when this returns true.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // from_chars skips no spaces and takes no leading '+', and a value too big for int sets ec
  // instead of wrapping. The end check refuses trailing text such as "720px".
  auto whole = [](std::string_view part, int& out) {
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return ec == std::errc() && end == part.data() + part.size() && out > 0 && out <= kMaxWindowSide;
  };
  std::string_view all = text;
  return whole(all.substr(0, x), width) && whole(all.substr(x + 1), height);
}

// A CLI11 validator returns an empty string to accept the value; anything else becomes the error
// message.
const CLI::Validator kWindowSize(
    [](std::string& text) {
      int w = 0, h = 0;
      if (parseWindowSize(text, w, h)) return std::string();
      return "expected WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxWindowSide) + " each), like 1280x720; got '" +
             text + "'";
    },
    "");

// Parses as long long, the type the option is stored in, so an overflowing number is refused here.
// "1.5" stops at the dot and fails the end check; "-1" parses but fails n >= 0.
const CLI::Validator kFrameNumber(
    [](std::string& text) {
      long long n = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && n >= 0) return std::string();
      return "expected a whole number of frames, 0 or more; got '" + text + "'";
    },
    "");

// Only the first '=' counts and the key must not be empty. "Name=" passes with an empty value, and
// "A=b=c" means key A with value "b=c". The split in parseCommandLine relies on the '=' being
// there.
const CLI::Validator kPrefAssignment(
    [](std::string& text) {
      size_t eq = text.find('=');
      if (eq == std::string::npos || eq == 0) return "expected KEY=VALUE, like Level=3 or Sound=sound1; got '" + text + "'";
      return std::string();
    },
    "");

const CLI::Validator kPlatformName(
    [](std::string& text) {
      RuntimePlatform p;
      if (parsePlatform(text, p)) return std::string();
      return "unknown platform '" + text + "' (expected editor, iphone, android, winphone or other)";
    },
    "");

const CLI::Validator kLogLevel(
    [](std::string& text) {
      log::Level level;
      if (log::parseLevel(text, level)) return std::string();
      return "unknown log level '" + text + "' (expected trace, debug, info, warn, error or off)";
    },
    "");

}  // namespace

namespace {
// A local static is built on first use, so options can be registered during static initialisation
// in any order.
std::vector<GameOption>& registeredGameOptions() {
  static std::vector<GameOption> options;
  return options;
}
}  // namespace

// RunOptions::game and the check lambdas point into this vector. Adding an option may reallocate
// it, so register them all before parsing.
void addGameOption(GameOption option) { registeredGameOptions().push_back(std::move(option)); }
const std::vector<GameOption>& gameOptions() { return registeredGameOptions(); }

// The whole text must be an integer: "3" becomes the int 3 and "007" becomes 7, while "3.5", "+3"
// and "99999999999" stay text.
Prefs::Value prefValueOf(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return value;
  return text;
}

// Option values land in locals first. The optional members of `out` are set only for options
// actually given, so the run can tell an absent option from a default.
int parseCommandLine(int argc, char** argv, RunOptions& out) {
  CLI::App app{"Ropeworks, a rope-physics puzzle game. Plays in a window, or headless as its own test harness "
               "(see docs/automation.md).",
               "ropeworks"};
  std::string scene, platform = "editor", window = "1280x720", prefsFile, logLevel = "info";
  std::string input, dump, screenshot, record;
  long long frames = 0, screenshotAt = 0;
  std::vector<std::string> prefs;

  app.add_flag("--headless", out.headless, "No window and no audio device; frames take a fixed 1/60 s");
  auto* sceneOpt = app.add_option("--scene", scene, "Scene to start in (a name from content/scenes)")->type_name("NAME");
  auto* framesOpt =
      app.add_option("--frames", frames, "Run this many frames, then exit")->type_name("N")->check(kFrameNumber);
  app.add_option("--platform", platform, "Runtime platform the game sees (default editor)")
      ->type_name("editor|iphone|android|winphone|other")
      ->check(kPlatformName);
  app.add_option("--window", window, "Window size in pixels (default 1280x720)")->type_name("WxH")->check(kWindowSize);
  auto* prefsOpt = app.add_option("--prefs", prefsFile,
                                  "Preferences file (default: the player's own; headless: a store in memory)")
                       ->type_name("PATH");
  app.add_option("--log", logLevel, "Log level (default info)")->type_name("trace|debug|info|warn|error|off")->check(kLogLevel);
  // Without allow_extra_args(false), a vector option would also swallow the arguments that follow
  // its first value.
  app.add_option("--pref", prefs, "Store a preference before the first frame (repeatable; an integer VALUE is stored "
                                  "as an int)")
      ->type_name("KEY=VALUE")
      ->check(kPrefAssignment)
      ->allow_extra_args(false);
  auto* inputOpt = app.add_option("--input", input, "Input script to play")->type_name("FILE");
  auto* dumpOpt = app.add_option("--dump", dump, "Write the end state as JSON to this file")->type_name("FILE");
  auto* recordOpt =
      app.add_option("--record", record, "Write the run's input (mouse, back key) as an input script to this file")
          ->type_name("FILE");
  auto* shotOpt = app.add_option("--screenshot", screenshot, "Save the last frame (or --screenshot-at's) as PNG")
                      ->type_name("FILE");
  auto* atOpt = app.add_option("--screenshot-at", screenshotAt, "Frame (from 0) that --screenshot saves")
                    ->type_name("N")
                    ->check(kFrameNumber)
                    ->needs(shotOpt);

  // The game's own options: parsed here, applied by the run.
  std::vector<std::string> gameValues(gameOptions().size());
  std::vector<CLI::Option*> gameOpts;
  for (size_t i = 0; i < gameOptions().size(); ++i) {
    const GameOption& option = gameOptions()[i];
    // CLI11 keeps a reference to gameValues[i] and writes it during parse, so the vector has its
    // full size from the start and must not grow.
    auto* added = app.add_option(option.name, gameValues[i], option.help)->type_name(option.typeName);
    if (option.check) added->check(CLI::Validator([&option](std::string& text) { return option.check(text); }, ""));
    gameOpts.push_back(added);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives as an exception too, with the Success code. Every other CLI11 exit code is
    // folded into 2.
    int code = app.exit(e, std::cout, std::cerr);
    return code == static_cast<int>(CLI::ExitCodes::Success) ? 0 : 2;
  }

  if (*sceneOpt) out.scene = scene;
  if (*framesOpt) out.frames = frames;
  // The result can be ignored: a given value has passed kPlatformName, which uses the same parser.
  // The window size and log level below work the same way.
  parsePlatform(platform, out.platform);
  parseWindowSize(window, out.width, out.height);
  if (*prefsOpt) out.prefsFile = prefsFile;
  log::parseLevel(logLevel, out.logLevel);
  // Repeated keys are all kept, in the order given.
  for (const std::string& p : prefs) {
    size_t eq = p.find('=');
    out.prefs.emplace_back(p.substr(0, eq), prefValueOf(p.substr(eq + 1)));
  }
  if (*inputOpt) out.input = input;
  if (*dumpOpt) out.dump = dump;
  if (*recordOpt) out.record = record;
  if (*shotOpt) out.screenshot = screenshot;
  if (*atOpt) out.screenshotAt = screenshotAt;
  // gameOpts, gameValues and gameOptions() share one index, so each given option is paired with
  // its own text.
  for (size_t i = 0; i < gameOpts.size(); ++i)
    if (*gameOpts[i]) out.game.emplace_back(&gameOptions()[i], gameValues[i]);
  return -1;
}

}  // namespace rw
