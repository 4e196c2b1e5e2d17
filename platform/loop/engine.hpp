#pragma once
// The engine: owns the live objects and every subsystem, and runs the frame.
//
// One frame, in this order:
//   1. input: window events (or the input script's events for this frame) become this frame's
//      input state;
//   2. behaviours created since the last frame get start();
//   3. physics: scaled time accumulates; per fixed step of 0.02 s: fixedUpdate calls, the 2D
//      step (bodies moved by code teleport first, dynamic bodies write back after), 2D and 3D
//      trigger entries;
//   4. pointer: press on the topmost collider under the pointer, held press, release;
//   5. update calls, animators, then timed tasks that are due;
//   6. render: world (sorting layer, then order), UI canvas, then the GUI pass (onGui);
//   7. end of frame: queued destroys and removals, a requested scene change, one step of an
//      asynchronous load.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/app/application.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/task_scheduler.hpp"
#include "platform/core/time.hpp"
#include "platform/loop/engine_tools.hpp"

namespace rw {

class Physics2D;
class Physics3D;
class Renderer;
class Camera;
class Gui;
class Ui;
class Input;
class Audio;
class Animation;
class SceneManager;
class Prefs;
class Assets;
class Behaviour;
class EngineScreen;
struct TemplateRef;

struct EngineOptions {
  bool headless = true;
  RuntimePlatform platform = RuntimePlatform::Editor;
  int width = 1280, height = 720;
  std::filesystem::path contentRoot;  // empty: the default content folder
  std::filesystem::path prefsFile;    // empty: an in-memory store
  bool audio = true;                  // false: the silent backend even in a window
  bool fixedFrames = false;           // window frames also take exactly 1/60 s (scripted runs)
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine running `object`'s scene. Behaviours use their own engine().
  static Engine& of(const GameObject& object);

  // The one process-wide hook: the engine of the process, for the game's static helpers that
  // have no object at hand (a fade started from anywhere, the cached level controllers). The
  // engine's own layers never use it; they find their world through their scene.
  static Engine& current();
  static bool exists();

  const EngineOptions& options() const { return options_; }

  Scene& scene() { return scene_; }
  Time& time() { return time_; }
  TaskScheduler& tasks() { return tasks_; }
  Physics2D& physics2d() { return *physics2d_; }
  Physics3D& physics3d() { return *physics3d_; }
  Renderer& renderer() { return *renderer_; }
  Camera& camera() { return *camera_; }
  Gui& gui() { return *gui_; }
  Ui& ui() { return *ui_; }
  Input& input() { return *input_; }
  Audio& audio() { return *audio_; }
  Animation& animation() { return *animation_; }
  SceneManager& scenes() { return *scenes_; }
  Prefs& prefs() { return *prefs_; }
  Application& app() { return *app_; }
  Assets& assets() { return *assets_; }

  // Runs one frame of `seconds` (unscaled) of real time.
  void frame(float seconds);
  // Headless runs use this fixed frame time so that a run is reproducible.
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;
  long long frameIndex() const { return time_.frameCount(); }

  // Which frames are drawn. Drawing is most of a frame's cost and headless nobody sees a frame
  // unless it is saved or read back, so headless engines start with drawing off; a window starts
  // with it on. While drawing is off the GUI pass still runs (its buttons answer as in a drawn
  // frame) but nothing is rasterised, and renderers that follow time (trails, water) still take
  // their step, so a frame drawn after many undrawn ones looks as if all had been drawn.
  void setDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  // While drawing is off, frames for which `wanted` says true are drawn all the same (the frame
  // a screenshot saves). Asked during the frame, after the updates.
  void setDrawWanted(std::function<bool(long long frame)> wanted) { drawWanted_ = std::move(wanted); }

  // Called after the render of each drawn frame, before present (screenshots, read-backs).
  void setAfterRender(std::function<void(long long frame)> hook) { afterRender_ = std::move(hook); }
  // Called in each frame once its input is taken, before anything reads it (recording).
  void setAfterInput(std::function<void(long long frame)> hook) { afterInput_ = std::move(hook); }

  // The author's tools: `maker` is called by each engine with a window on a desktop platform,
  // once, when it is made (see engine_tools.hpp). Set before making the engine.
  using ToolsMaker = std::function<std::unique_ptr<EngineTools>(Engine&)>;
  static void setToolsMaker(ToolsMaker maker);
  EngineTools* tools() { return tools_.get(); }
  // What the parts of the last frame took (measured in every run: a few clock reads a frame).
  const FrameTimes& frameTimes() const { return frameTimes_; }

  // Spawns a copy of a template at a world position and rotation.
  GameObject* spawn(const TemplateRef& tmpl, Vec3 position, Quat rotation);
  void destroy(GameObject* object) { scene_.destroy(object); }

 private:
  void runStarts();
  void runPhysics();
  void runPointer();
  void runUpdates();
  bool drawThisFrame() const;
  void runRender();
  void endOfFrame();
  void provideServices();

  EngineOptions options_;
  Scene scene_;
  Time time_;
  TaskScheduler tasks_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Physics2D> physics2d_;
  std::unique_ptr<Physics3D> physics3d_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Camera> camera_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<Ui> ui_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Animation> animation_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<EngineScreen> screen_;
  std::function<void(long long)> afterRender_;
  std::function<void(long long)> afterInput_;
  std::function<bool(long long)> drawWanted_;
  std::unique_ptr<EngineTools> tools_;
  FrameTimes frameTimes_;
  Ref<GameObject> pressed_;  // the object that got the pointer press
  bool drawing_;
};

// The game's static helpers reach the engine through this (see Engine::current); inside a
// behaviour, engine() is the behaviour's own.
inline Engine& engine() { return Engine::current(); }

}  // namespace rw
