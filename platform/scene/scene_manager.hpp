#pragma once
// Scene changes. Scenes live in content/scenes/<name>.json; their build order (for loading by
// index) is content/scenes/order.json. A change is a request applied at the end of the frame:
// repeated requests in one frame are one change, and a request for an unknown scene is logged
// and ignored, so the current scene goes on.
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/scene_file.hpp"

namespace rw {

class Engine;

// An asynchronous load in progress: the file is read and parsed on a worker thread, the
// objects are built on the main thread at the end of a frame.
class AsyncLoad {
 public:
  float progress() const { return progress_.load(); }  // 0 to 1
  bool isDone() const { return done_.load(); }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
  std::future<std::shared_ptr<SceneDesc>> parsed_;
  bool failed_ = false;
};

class SceneManager {
 public:
  SceneManager(Engine& engine, const Assets& assets);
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
  std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);

  const std::string& activeName() const { return activeName_; }
  int activeIndex() const;  // position in the build order, -1 if not listed

  // The end-of-frame step: applies a requested change, advances the asynchronous load.
  void endOfFrame();

  TemplateLibrary& templates() { return templates_; }

 private:
  std::shared_ptr<SceneDesc> parse(const std::string& name, const std::function<void(float)>& progress) const;
  // Replaces the live scene (kept objects stay). Returns the error, or "" on success.
  std::string activate(const std::shared_ptr<SceneDesc>& desc);
  void readOrder();

  Engine& engine_;
  const Assets& assets_;
  TemplateLibrary templates_;
  std::vector<std::string> order_;
  std::string activeName_;
  std::shared_ptr<SceneDesc> activeDesc_;
  std::optional<std::string> pending_;
  std::shared_ptr<AsyncLoad> async_;
};

}  // namespace rw
