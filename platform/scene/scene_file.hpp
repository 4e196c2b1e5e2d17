#pragma once
// Scene and template files: JSON (comments allowed), one object tree per file. See
// docs/scene-format.md. Parsing is thread-safe (the asynchronous loader parses off the main
// thread); building objects happens on the main thread.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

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
};

// Reads and parses a JSON file with comments. `progress` (optional) is told the fraction read.
// Throws SceneError "file:line:column: message".
nlohmann::json parseJsonFile(const std::filesystem::path& file, const std::string& displayName,
                             const std::function<void(float)>& progress = {});
nlohmann::json parseJsonText(const std::string& text, const std::string& displayName);

// Templates by name ("@templates/cutter" or "templates/cutter"), parsed once and cached.
class TemplateLibrary {
 public:
  explicit TemplateLibrary(const Assets& assets) : assets_(assets) {}
  // Throws SceneError when the name is unsafe, unknown or the file does not parse.
  std::shared_ptr<const ObjectTemplate> get(const std::string& ref);
  void clear();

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

}  // namespace rw
