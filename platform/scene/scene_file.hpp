#pragma once
// Scene and template files: JSON (comments allowed), one object tree per file. See
// docs/scene-format.md. Parsing is thread-safe (the asynchronous loader parses off the main
// thread); building objects happens on the main thread.
//
// Where each part lives: json_text.cpp (the text and its parse progress), template_library.cpp,
// object_builder.cpp (objects, components, fields, template uses), scene_build.cpp (a whole
// scene at once or a slice at a time).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace rw {

class Scene;
class GameObject;
class Camera;
class Assets;

// A load failure; the message names the file, the line where known, the object path and field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ObjectTemplate {
  std::string name;  // "templates/cutter"
  std::string file;  // for messages
  nlohmann::json object;
};

struct SceneDesc {
  std::string name;
  std::string file;
  nlohmann::json doc;
  // Objects of the file, children included; 0 until countSceneObjects. A build in slices
  // measures its progress against it.
  size_t objectCount = 0;
};

// Fills desc.objectCount. The asynchronous loader does it on its worker thread: walking a
// large file takes the main thread milliseconds.
void countSceneObjects(SceneDesc& desc);

// Reads and parses a JSON file with comments. `progress` (optional) is told the fraction done,
// reading and parsing together (parseJsonText: parsing), every 64 KiB or so.
// Throws SceneError "file:line:column: message".
nlohmann::json parseJsonFile(const std::filesystem::path& file, const std::string& displayName,
                             const std::function<void(float)>& progress = {});
nlohmann::json parseJsonText(const std::string& text, const std::string& displayName,
                             const std::function<void(float)>& progress = {});

// Templates by name ("@templates/cutter" or "templates/cutter"), parsed once and cached.
class TemplateLibrary {
 public:
  explicit TemplateLibrary(const Assets& assets) : assets_(assets) {}
  // Throws SceneError when the name is unsafe, unknown or the file does not parse. Thread-safe;
  // a file is read and parsed without holding up callers that want other templates.
  std::shared_ptr<const ObjectTemplate> get(const std::string& ref);
  // Parses, ahead of building, every template a scene or template document names (and the ones
  // those name); names that do not work are left for the build to report.
  void prefetch(const nlohmann::json& doc);
  void clear();
  // The files of the templates parsed so far (what a hot reload watches).
  std::vector<std::filesystem::path> files();
  // Trades cached templates with `other` (a reload parsed fresh ones beside the running scene).
  void swap(TemplateLibrary& other);

 private:
  const Assets& assets_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const ObjectTemplate>> cache_;
};

// Builds a scene's objects into `scene` and applies its camera settings. All or nothing: on
// error nothing is left behind and SceneError is thrown.
void instantiateScene(Scene& scene, const SceneDesc& desc, TemplateLibrary& templates, Camera& camera);

// Builds one copy of a template at a world position and rotation.
GameObject* instantiateTemplate(Scene& scene, const ObjectTemplate& tmpl, TemplateLibrary& templates,
                                Vec3 position, Quat rotation);

// A scene built a slice at a time, while the running scene goes on (the asynchronous load).
// The objects are made under a holding object that is switched off and kept across scene
// changes, with their components waiting in a batch held between slices: nothing of the new
// scene is found, drawn or called until finish(). Destroying an unfinished build discards what
// it made, without running any hook.
class SceneBuild {
 public:
  // Checks the document and makes the holding object. Throws SceneError.
  SceneBuild(Scene& scene, std::shared_ptr<const SceneDesc> desc, TemplateLibrary& templates);
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // How much one step builds: objects until `budget` has passed or `maxObjects` are built,
  // whichever comes first (at least one object per call).
  struct Slice {
    std::chrono::steady_clock::duration budget = std::chrono::hours(1);
    size_t maxObjects = SIZE_MAX;
  };
  // True once all are built. Throws SceneError; what was built is discarded.
  bool step(const Slice& slice);
  bool built() const;
  // Objects of the file built so far, 0 to 1.
  float fraction() const;

  // Call after the old scene is cleared: applies the camera, moves the objects to the scene
  // root, resolves their references and brings them to life, as instantiateScene does.
  // Throws SceneError; nothing of the new scene is left then.
  void finish(Camera& camera);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rw
