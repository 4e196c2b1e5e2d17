#include "platform/cli/run.hpp"

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/app/application.hpp"
#include "platform/app/assets.hpp"
#include "platform/cli/dump.hpp"
#include "platform/cli/run_options.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_recorder.hpp"
#include "platform/input/input_script.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/ui.hpp"

namespace rw {

namespace {

constexpr int kBadInput = 2;    // a bad option, scene or script: nothing ran
constexpr int kBadOutput = 1;   // the run happened but a requested output could not be made
constexpr long long kScriptTail = 60;  // frames run after the script's last event when headless
constexpr double kShortestWindowFrame = 1.0 / 60;  // without vsync, do not spin the CPU

int fail(const std::string& message, int code) {
  std::cerr << "ropeworks: " << log::printable(message) << "\n";
  return code;
}

std::vector<std::string> sceneNames(const std::filesystem::path& root) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root / "scenes", ec))
    if (entry.path().extension() == ".json" && entry.path().stem() != "order") names.push_back(entry.path().stem().string());
  return names;
}

// The --scene name, checked before the engine (and a window) starts. "" when it will do.
std::string checkSceneName(const std::string& name) {
  if (!SceneManager::validName(name))
    return "--scene '" + name + "': not a scene name (scene names hold no path separators and no '..')";
  std::filesystem::path root = Assets::defaultRoot();
  if (Assets(root).resolve("scenes/" + name + ".json")) return "";
  std::string near = closestOf(name, sceneNames(root));
  return "--scene '" + name + "': no such scene (no file " + (root / "scenes" / (name + ".json")).string() + ")" +
         (near.empty() ? "" : "; did you mean '" + near + "'?");
}

// The first scene of the build order, else "START", else the sandbox.
std::string defaultScene(Engine& engine) {
  const auto& order = engine.scenes().buildOrder();
  if (!order.empty()) return order.front();
  if (engine.scenes().exists("START")) return "START";
  return "sandbox";
}

// How many frames a run lasts; nullopt: until the window closes or the game quits.
std::optional<long long> frameCount(const RunOptions& opts, const std::vector<InputEvent>& script) {
  if (opts.frames) return opts.frames;
  if (!opts.headless) return std::nullopt;
  if (script.empty()) return 1;
  return script.back().frame + kScriptTail + 1;
}

void runHeadless(Engine& engine, std::optional<long long> frames) {
  for (long long i = 0; i < frames.value_or(1); ++i) {
    engine.frame(Engine::kHeadlessFrame);
    if (engine.app().quitRequested()) break;
  }
}

void runWindow(Engine& engine, std::optional<long long> frames) {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  float seconds = Engine::kHeadlessFrame;  // the first frame has no measured predecessor
  for (long long i = 0; !frames || i < *frames; ++i) {
    engine.frame(seconds);  // the engine caps a stalled frame
    if (engine.app().quitRequested()) break;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
    if (spent < kShortestWindowFrame) SDL_Delay(static_cast<Uint32>((kShortestWindowFrame - spent) * 1000));
    Uint64 now = SDL_GetPerformanceCounter();
    seconds = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
  }
}

void storePrefs(Engine& engine, const RunOptions& opts) {
  for (const auto& [key, value] : opts.prefs) {
    if (const int* i = std::get_if<int>(&value)) engine.prefs().setInt(key, *i);
    else engine.prefs().setString(key, std::get<std::string>(value));
  }
}

EngineOptions engineOptionsFor(const RunOptions& opts) {
  EngineOptions e;
  e.headless = opts.headless;
  e.platform = opts.platform;
  e.width = opts.width;
  e.height = opts.height;
  // A headless run never touches the player's progress unless --prefs names a file.
  if (opts.prefsFile) e.prefsFile = *opts.prefsFile;
  else if (!opts.headless) e.prefsFile = Prefs::defaultPath();
  e.audio = !opts.headless;
  // A script counts in frames, so in a window it plays at a fixed 1/60 s per frame too: a
  // recorded solution then plays out the same way it does headless. A recording run keeps that
  // pace for the same reason.
  e.fixedFrames = opts.input.has_value() || opts.record.has_value();
  return e;
}

// --screenshot: taken after the render and before the present of its frame.
class Screenshot {
 public:
  Screenshot(Engine& engine, const RunOptions& opts, std::optional<long long> frames)
      : engine_(engine), opts_(opts) {
    if (!opts.screenshot) return;
    if (opts.screenshotAt) frame_ = opts.screenshotAt;
    else if (frames) frame_ = *frames - 1;
    if (!frame_) return;
    // Headless, only the saved frame is drawn, or the last one when the game quits early.
    engine.setDrawWanted([this](long long frame) { return frame == *frame_ || engine_.app().quitRequested(); });
    engine.setAfterRender([this](long long frame) {
      if (frame != *frame_ || taken_) return;
      taken_ = true;
      saved_ = engine_.renderer().saveScreenshot(*opts_.screenshot);
    });
  }

  // After the run: the error, or "".
  std::string finish() {
    if (!opts_.screenshot) return "";
    if (!taken_ && opts_.screenshotAt)
      return "--screenshot-at " + std::to_string(*opts_.screenshotAt) + ": the run ended after " +
             std::to_string(engine_.frameIndex()) + " frames, before that frame";
    // The run ended before the frame planned as its last (quit, window closed): the frame drawn
    // last is the one to keep.
    if (!taken_) saved_ = engine_.renderer().saveScreenshot(*opts_.screenshot);
    return saved_ ? "" : "could not save the screenshot '" + opts_.screenshot->string() + "'";
  }

 private:
  Engine& engine_;
  const RunOptions& opts_;
  std::optional<long long> frame_;
  bool taken_ = false, saved_ = false;
};

// --record: the engine's screen as the recorder sees it, and the hook that feeds it each frame.
class Recording : public RecordScreen {
 public:
  Recording(Engine& engine, const RunOptions& opts) : engine_(engine), opts_(opts), recorder_(*this) {
    if (!opts.record) return;
    engine.setAfterInput([this](long long frame) { recorder_.capture(frame, engine_.input()); });
  }
  float height() const override { return static_cast<float>(engine_.renderer().height()); }
  Vec3 screenToWorld(Vec2 screen) const override { return engine_.camera().screenToWorld({screen.x, screen.y, 0}); }
  bool uiTakesPress(Vec2 screen) const override { return engine_.ui().takesPressAt({screen.x, height() - screen.y}); }

  // After the run: the error, or "".
  std::string finish() const { return opts_.record ? recorder_.save(*opts_.record) : ""; }

 private:
  Engine& engine_;
  const RunOptions& opts_;
  InputRecorder recorder_;
};

// One rule for every file a run writes (--dump, --screenshot, --prefs): it names a file in a
// folder that exists. No folder is made on a guess; "" when the file will do.
std::string checkOutputFile(const char* option, const std::optional<std::filesystem::path>& file) {
  if (!file) return "";
  if (file->empty()) return std::string(option) + " \"\": names no file";
  std::filesystem::path folder = file->parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return std::string(option) + " '" + file->string() + "': there is no folder '" + folder.string() + "'";
  if (std::filesystem::is_directory(*file, ec)) return std::string(option) + " '" + file->string() + "': is a folder";
  return "";
}

// What can be checked before the engine (and a window) starts. "" when all is well.
std::string checkBeforeStart(const RunOptions& opts, std::vector<InputEvent>& script) {
  for (auto [option, file] : {std::pair{"--dump", &opts.dump}, std::pair{"--screenshot", &opts.screenshot},
                              std::pair{"--prefs", &opts.prefsFile}, std::pair{"--record", &opts.record}})
    if (std::string problem = checkOutputFile(option, *file); !problem.empty()) return problem;
  if (opts.input) {
    auto parsed = loadInputScript(*opts.input);
    if (auto* error = std::get_if<InputScriptError>(&parsed))
      return "input script '" + opts.input->string() + "': " + error->message;
    script = std::move(std::get<std::vector<InputEvent>>(parsed));
  }
  if (opts.scene)
    if (std::string problem = checkSceneName(*opts.scene); !problem.empty()) return problem;
  std::optional<long long> frames = frameCount(opts, script);
  if (opts.screenshotAt && frames && *opts.screenshotAt >= *frames)
    return "--screenshot-at " + std::to_string(*opts.screenshotAt) + ": the run has only " + std::to_string(*frames) +
           " frames (0 to " + std::to_string(*frames - 1) + ")";
  return "";
}

int run(const RunOptions& opts) {
  log::setLevel(opts.logLevel);
  std::vector<InputEvent> script;
  if (std::string problem = checkBeforeStart(opts, script); !problem.empty()) return fail(problem, kBadInput);
  std::optional<long long> frames = frameCount(opts, script);

  Engine engine(engineOptionsFor(opts));
  storePrefs(engine, opts);  // before the scene, whose objects may read them when created
  std::string optionScene;
  for (const auto& [option, value] : opts.game)
    if (std::string opens = option->apply(engine, value); !opens.empty()) optionScene = opens;
  std::string scene = opts.scene ? *opts.scene : !optionScene.empty() ? optionScene : defaultScene(engine);
  if (std::string error = engine.scenes().loadNow(scene); !error.empty()) return fail(error, kBadInput);
  if (opts.input) engine.input().setScript(script);
  Screenshot screenshot(engine, opts, frames);
  Recording recording(engine, opts);

  if (opts.headless) runHeadless(engine, frames);
  else runWindow(engine, frames);

  int code = 0;
  if (std::string error = screenshot.finish(); !error.empty()) code = fail(error, kBadOutput);
  if (std::string error = recording.finish(); !error.empty()) code = fail(error, kBadOutput);
  if (opts.dump)
    if (std::string error = writeJsonFile(*opts.dump, dumpState(engine)); !error.empty()) code = fail(error, kBadOutput);
  return code;
}

}  // namespace

int runFromCommandLine(int argc, char** argv) {
  RunOptions opts;
  if (int code = parseCommandLine(argc, argv, opts); code >= 0) return code;
  try {
    return run(opts);
  } catch (const std::exception& e) {
    return fail(e.what(), kBadOutput);
  }
}

}  // namespace rw
