#pragma once
// Builds the object trees of scene and template files into a scene: names, placement,
// components with their fields, children, template uses with their overrides. Object paths
// named by fields are collected and resolved once the whole tree exists (resolve()). Used by
// the scene build (scene_build.cpp); not a public entry point of its own.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/field_codec.hpp"
#include "platform/core/ref.hpp"
#include "platform/scene/scene_file.hpp"

namespace rw {

class Component;
class Transform;

// An object of a scene file still to be built, when a scene is built a slice at a time.
struct PendingNode {
  const nlohmann::json* node;
  Ref<GameObject> parent;
  std::string parentPath;
};

class ObjectBuilder : public LoadContext {
 public:
  // `file` names the document in messages.
  ObjectBuilder(Scene& scene, TemplateLibrary& templates, std::string file)
      : scene_(scene), templates_(templates), file_(std::move(file)) {}

  // Builds one object (a plain object or a "use") with its subtree. Throws SceneError.
  GameObject* build(const nlohmann::json& node, Transform* parent) { return buildNode(node, parent, ""); }

  // From now on the children of the file's own objects go onto `queue` (last one next) instead
  // of being built at once; templates are still built whole.
  void buildInSlices(std::vector<PendingNode>* queue) { queue_ = queue; }
  void build(const PendingNode& pending);

  // Sets every collected object reference. Throws SceneError for a path that leads nowhere.
  void resolve();

  const std::vector<GameObject*>& created() const { return created_; }

  // LoadContext
  void deferObject(std::string path, std::function<std::string(GameObject&)> assign) override;
  std::shared_ptr<const ObjectTemplate> loadTemplate(const std::string& ref) override;
  Services& services() override;

  [[noreturn]] void fail(const std::string& where, const std::string& message) const;

 private:
  struct Deferred {
    std::string path;
    std::shared_ptr<GameObject*> base;  // template root for paths inside a template
    std::function<std::string(GameObject&)> assign;
    std::string where;
  };

  GameObject* lookup(const std::string& path, GameObject* base);
  GameObject* findFromRoot(std::string_view path);
  std::string hint(const std::string& path) const;

  static const std::string& templateRef(const std::string& ref);
  void checkUse(const std::string& name, const std::string& where) const;
  std::string nameOf(const nlohmann::json& node, const std::string& where, const std::string& unnamed) const;
  GameObject* buildNode(const nlohmann::json& node, Transform* parent, const std::string& parentPath);
  GameObject* buildUse(const nlohmann::json& node, Transform* parent, const std::string& parentPath);
  void buildContents(GameObject& o, const nlohmann::json& node, const std::string& path);
  void buildChildren(GameObject& o, const nlohmann::json& node, const std::string& path);
  void applyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& path);
  void applyPlacement(GameObject& o, const nlohmann::json& node, const std::string& path);
  void addComponent(GameObject& o, const nlohmann::json& c, const std::string& path);
  void applyFields(Component& c, const nlohmann::json& fields, const std::string& path);

  Scene& scene_;
  TemplateLibrary& templates_;
  std::string file_;
  std::vector<GameObject*> created_;
  std::vector<Deferred> deferred_;
  std::shared_ptr<GameObject*> currentBase_;
  std::string currentWhere_;
  std::vector<PendingNode>* queue_ = nullptr;
  bool resolving_ = false;
  std::unordered_map<std::string, GameObject*> rootIndex_;
  std::vector<std::string> uses_;  // templates being built, outermost first
  int depth_ = 0;                  // objects being built, one inside the next
};

}  // namespace rw
