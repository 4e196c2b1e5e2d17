#pragma once
// Scene changes. Scenes live in content/scenes/<name>.json; their build order (for loading by
// index) is content/scenes/order.json. A change is a request applied at the end of the frame:
// repeated requests in one frame are one change, and a request for an unknown scene is logged
// and ignored, so the current scene goes on.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/scene_file.hpp"

namespace rw {

class Scene;
class Camera;

// An asynchronous load in progress. The file is read and parsed on a worker thread (with the
// templates it names); then, at the end of each frame, the objects are built for about
// SceneManager::kBuildSlice (or a fixed number of them, see setFixedPace), out of sight of the
// running scene; in a frame of its own the old scene goes and the new one comes to life, and
// the load is done. In real time no frame waits for the file, and none builds for longer than a
// slice, except the switch itself.
class AsyncLoad {
 public:
  // 0 to 1, and it only grows: reading and parsing take it to 0.45, building to 0.9, the
  // switch to 1.
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  // True when the scene could not be loaded (no such scene, a bad file) or a load of another
  // scene took its place; such a load is never done.
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
  std::future<std::shared_ptr<SceneDesc>> parsed_;
  std::shared_ptr<SceneDesc> desc_;
  std::unique_ptr<SceneBuild> build_;
  bool failed_ = false;
};

class SceneManager {
 public:
  // Builds scenes into `scene`; a scene file's "camera" block sets `camera`.
  SceneManager(Scene& scene, Camera& camera, const Assets& assets);
  ~SceneManager();

  // True for a name that may name a scene file: no path separator, no "..".
  static bool validName(std::string_view name);
  bool exists(std::string_view name) const;
  const std::vector<std::string>& buildOrder() const { return order_; }

  // Loads at once (start-up, tests). Returns the error message, or "" on success.
  std::string loadNow(const std::string& name);
  // Loads a scene from JSON text (tests).
  std::string loadFromText(const std::string& name, const std::string& jsonText);

  // Requests, applied at the end of the frame. False (and a logged error) for unknown scenes.
  bool load(const std::string& name);
  bool load(int buildIndex);
  // A load of the same scene already under way is returned again; one of another scene
  // replaces it (the replaced one fails). A load of an unknown scene fails at once and logs.
  std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);

  // How long the end of a frame may spend building an asynchronously loaded scene.
  static constexpr std::chrono::microseconds kBuildSlice{2000};
  // Objects a frame builds at a fixed pace.
  static constexpr size_t kObjectsPerFrame = 200;

  // From now on the asynchronous load goes at a fixed pace (headless runs, scripted windows,
  // tests): the frame that needs the parsed file waits for the worker, and each frame builds
  // `objectsPerFrame` objects instead of building for kBuildSlice. The frame a load finishes in
  // then depends on the file alone, never on the machine's speed.
  void setFixedPace(size_t objectsPerFrame = kObjectsPerFrame) { fixedPace_ = objectsPerFrame; }

  // Builds the running scene again from its file, with every template read afresh (an author
  // saved one of them). All or nothing: while the new scene is built beside it, the running one
  // goes on, and a file that does not parse or build leaves it as it was. Returns the error, or
  // "" on success.
  std::string reloadActive();
  // The files the running scene came from: its scene file (none for a scene made from text)
  // and every template read so far.
  std::vector<std::filesystem::path> activeFiles();

  const std::string& activeName() const { return activeName_; }
  int activeIndex() const;  // position in the build order, -1 if not listed

  // The end-of-frame step: applies a requested change, advances the asynchronous load.
  void endOfFrame();

  TemplateLibrary& templates() { return templates_; }

 private:
  std::shared_ptr<SceneDesc> parse(const std::string& name, const std::function<void(float)>& progress) const;
  // Replaces the live scene (kept objects stay). Returns the error, or "" on success.
  std::string activate(const std::shared_ptr<SceneDesc>& desc);
  // The same, with the new scene's objects made by `build` once the old scene is gone.
  std::string activate(const std::shared_ptr<SceneDesc>& desc, const std::function<void()>& build);
  // One end-of-frame step of the asynchronous load.
  void advanceAsync();
  void failAsync(const std::string& error);
  // Loads that were replaced keep their worker until it ends.
  void retire(std::shared_ptr<AsyncLoad> op);
  void readOrder();

  Scene& scene_;
  Camera& camera_;
  const Assets& assets_;
  TemplateLibrary templates_;
  std::vector<std::string> order_;
  std::string activeName_;
  std::shared_ptr<SceneDesc> activeDesc_;
  std::optional<std::string> pending_;
  std::shared_ptr<AsyncLoad> async_;
  std::vector<std::shared_ptr<AsyncLoad>> retired_;
  size_t fixedPace_ = 0;  // objects per frame; 0: real time
};

}  // namespace rw
