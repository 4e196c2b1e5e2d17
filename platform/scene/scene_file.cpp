#include "platform/scene/scene_file.hpp"

#include <fstream>
#include <sstream>

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/field_codec.hpp"

namespace rw {

using nlohmann::json;

namespace {

// Line and column of a byte offset, for parse error messages.
std::string lineColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

json parseJsonText(const std::string& text, const std::string& displayName) {
  try {
    return json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line L, column C: ..."
    auto colon = what.find(": ");
    std::string detail = colon != std::string::npos ? what.substr(colon + 2) : what;
    throw SceneError(displayName + ":" + lineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON: " + detail);
  }
}

json parseJsonFile(const std::filesystem::path& file, const std::string& displayName,
                   const std::function<void(float)>& progress) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(displayName + ": cannot read the file");
  in.seekg(0, std::ios::end);
  auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
  in.seekg(0);
  std::string text(size, '\0');
  constexpr size_t kChunk = 64 * 1024;
  for (size_t done = 0; done < size;) {
    size_t n = std::min(kChunk, size - done);
    in.read(text.data() + done, static_cast<std::streamsize>(n));
    done += n;
    if (progress) progress(static_cast<float>(done) / static_cast<float>(size) * 0.5f);
  }
  json doc = parseJsonText(text, displayName);
  if (progress) progress(1.0f);
  return doc;
}

std::shared_ptr<const ObjectTemplate> TemplateLibrary::get(const std::string& ref) {
  std::string name = ref.rfind('@', 0) == 0 ? ref.substr(1) : ref;
  if (name.rfind("templates/", 0) != 0 || !isSafeRelativeName(name))
    throw SceneError("template '" + ref + "': expected \"@templates/name\" inside content/templates/");
  std::lock_guard lock(mutex_);
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  auto file = assets_.resolve(name + ".json");
  if (!file) throw SceneError("template '" + ref + "': no file content/" + name + ".json");
  auto t = std::make_shared<ObjectTemplate>();
  t->name = name;
  t->file = "content/" + name + ".json";
  t->object = parseJsonFile(*file, t->file);
  if (!t->object.is_object()) throw SceneError(t->file + ": a template file holds one object");
  cache_[name] = t;
  return t;
}

void TemplateLibrary::clear() {
  std::lock_guard lock(mutex_);
  cache_.clear();
}

namespace {

// Builds object trees from JSON into a scene, resolving object paths once the tree exists.
class Builder : public LoadContext {
 public:
  Builder(Scene& scene, TemplateLibrary& templates, std::string file)
      : scene_(scene), templates_(templates), file_(std::move(file)) {}

  GameObject* build(const json& node, Transform* parent) {
    GameObject* o = buildNode(node, parent, "");
    return o;
  }

  void resolve() {
    for (auto& d : deferred_) {
      GameObject* target = lookup(d.path, d.base ? *d.base : nullptr);
      if (!target) fail(d.where, "no object at path '" + d.path + "'" + hint(d.path));
      std::string problem = d.assign(*target);
      if (!problem.empty()) fail(d.where, problem);
    }
    deferred_.clear();
  }

  const std::vector<GameObject*>& created() const { return created_; }

  // LoadContext
  void deferObject(std::string path, std::function<std::string(GameObject&)> assign) override {
    deferred_.push_back({std::move(path), currentBase_, std::move(assign), currentWhere_});
  }
  std::shared_ptr<const ObjectTemplate> loadTemplate(const std::string& ref) override {
    try {
      return templates_.get(ref);
    } catch (const SceneError& e) {
      throw FieldError{e.what()};
    }
  }

  [[noreturn]] void fail(const std::string& where, const std::string& message) const {
    throw SceneError(file_ + ": " + where + ": " + message);
  }

 private:
  struct Deferred {
    std::string path;
    std::shared_ptr<GameObject*> base;  // template root for paths inside a template
    std::function<std::string(GameObject&)> assign;
    std::string where;
  };

  static std::string objectWhere(const std::string& path) { return "object '" + path + "'"; }

  GameObject* lookup(const std::string& path, GameObject* base) const {
    if (base) {
      if (path == ".") return base;
      GameObject* current = base;
      std::string_view rest = path;
      while (current && !rest.empty()) {
        size_t slash = rest.find('/');
        Transform* next = current->transform().findChild(rest.substr(0, slash));
        current = next ? &next->gameObject() : nullptr;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      }
      if (current) return current;
    }
    return scene_.findByPath(path);
  }

  std::string hint(const std::string& path) const {
    std::vector<std::string> paths;
    for (GameObject* o : created_) paths.push_back(o->path());
    std::string best = closestOf(path, paths);
    return best.empty() ? "" : " (did you mean '" + best + "'?)";
  }

  static void checkKeys(const json& node, std::initializer_list<const char*> allowed, const std::function<void(const std::string&)>& bad) {
    for (auto& [key, value] : node.items()) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || key == a;
      if (!ok) bad(key);
    }
  }

  GameObject* buildNode(const json& node, Transform* parent, const std::string& parentPath) {
    if (!node.is_object()) fail("under '" + parentPath + "'", "expected an object, got " + codec::describe(node));
    if (node.contains("use")) return buildUse(node, parent, parentPath);

    std::string name = node.value("name", std::string("Object"));
    if (node.contains("name") && !node["name"].is_string()) fail(objectWhere(parentPath), "\"name\" must be a string");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    checkKeys(node, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
              [&](const std::string& key) {
                fail(objectWhere(path), "unknown key '" + key + "' (expected name, tag, active, position, rotation, scale, components, children, or use)");
              });

    GameObject* o = scene_.createObject(name, parent);
    created_.push_back(o);
    applyPlacement(*o, node, path);
    if (node.contains("components")) {
      const json& list = node["components"];
      if (!list.is_array()) fail(objectWhere(path), "\"components\" must be an array");
      for (const json& c : list) addComponent(*o, c, path);
    }
    buildChildren(*o, node, path);
    return o;
  }

  void buildChildren(GameObject& o, const json& node, const std::string& path) {
    if (!node.contains("children")) return;
    const json& kids = node["children"];
    if (!kids.is_array()) fail(objectWhere(path), "\"children\" must be an array");
    for (const json& k : kids) buildNode(k, &o.transform(), path);
  }

  GameObject* buildUse(const json& node, Transform* parent, const std::string& parentPath) {
    if (!node["use"].is_string()) fail(objectWhere(parentPath), "\"use\" must be a template name");
    std::string use = node["use"].get<std::string>();
    std::string displayPath = parentPath.empty() ? use : parentPath + "/" + use;
    std::shared_ptr<const ObjectTemplate> tmpl;
    try {
      tmpl = templates_.get(use);
    } catch (const SceneError& e) {
      fail(objectWhere(displayPath), e.what());
    }
    checkKeys(node, {"use", "name", "tag", "active", "position", "rotation", "scale", "override", "components", "children"},
              [&](const std::string& key) { fail(objectWhere(displayPath), "unknown key '" + key + "' beside \"use\""); });

    // Paths inside the template resolve from the template's root first.
    auto outerBase = currentBase_;
    auto base = std::make_shared<GameObject*>(nullptr);
    currentBase_ = base;
    std::string savedFile = file_;
    file_ = tmpl->file;
    GameObject* o = buildNode(tmpl->object, parent, parentPath);
    file_ = savedFile;
    *base = o;
    currentBase_ = outerBase;

    if (node.contains("name")) {
      if (!node["name"].is_string()) fail(objectWhere(displayPath), "\"name\" must be a string");
      o->setName(node["name"].get<std::string>());
    }
    std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    applyPlacement(*o, node, path);
    if (node.contains("components")) {
      if (!node["components"].is_array()) fail(objectWhere(path), "\"components\" must be an array");
      for (const json& c : node["components"]) addComponent(*o, c, path);
    }
    buildChildren(*o, node, path);
    // Last, so an override may set fields of components and children added beside "use".
    if (node.contains("override")) applyOverrides(*o, node["override"], path);
    return o;
  }

  void applyOverrides(GameObject& root, const json& overrides, const std::string& path) {
    if (!overrides.is_object()) fail(objectWhere(path), "\"override\" must map child paths to {\"Type\": {fields}}");
    for (auto& [childPath, byType] : overrides.items()) {
      GameObject* target = childPath.empty() || childPath == "." ? &root : lookup(childPath, &root);
      if (!target || (target != &root && !target->transform().isChildOf(&root.transform())))
        fail(objectWhere(path), "override: no child '" + childPath + "' in the template");
      if (!byType.is_object()) fail(objectWhere(path), "override '" + childPath + "' must map component types to fields");
      for (auto& [typeName, fields] : byType.items()) {
        Component* c = nullptr;
        for (auto& comp : target->components())
          if (comp->typeName() == typeName) { c = comp.get(); break; }
        if (!c) fail(objectWhere(target->path()), "override: the object has no " + typeName + " component");
        applyFields(*c, fields, target->path());
      }
    }
  }

  void applyPlacement(GameObject& o, const json& node, const std::string& path) {
    Transform& t = o.transform();
    try {
      if (node.contains("tag")) {
        if (!node["tag"].is_string()) codec::fail("a string", node["tag"]);
        o.setTag(node["tag"].get<std::string>());
      }
      if (node.contains("active")) {
        if (!node["active"].is_boolean()) codec::fail("true or false", node["active"]);
        o.setActive(node["active"].get<bool>());
      }
      if (node.contains("position")) {
        Vec3 p;
        FieldCodec<Vec3>::read(p, node["position"], *this);
        t.setLocalPosition(p);
      }
      if (node.contains("rotation")) {
        const json& r = node["rotation"];
        if (r.is_number()) {
          t.setLocalRotation(Quat::fromZ(codec::number(r)));
        } else {
          Vec3 e;
          FieldCodec<Vec3>::read(e, r, *this);
          t.setLocalRotation(Quat::fromEuler(e));
        }
      }
      if (node.contains("scale")) {
        const json& s = node["scale"];
        if (s.is_number()) {
          float k = codec::number(s);
          t.setLocalScale({k, k, k});
        } else {
          Vec3 v;
          FieldCodec<Vec3>::read(v, s, *this);
          if (s.size() == 2) v.z = 1;
          t.setLocalScale(v);
        }
      }
    } catch (const FieldError& e) {
      fail(objectWhere(path), e.message);
    }
  }

  void addComponent(GameObject& o, const json& c, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      fail(objectWhere(path), "each component needs a \"type\", got " + codec::describe(c));
    std::string type = c["type"].get<std::string>();
    auto& registry = TypeRegistry::instance();
    auto component = registry.create(type);
    if (!component) {
      std::string near = registry.closest(type);
      fail(objectWhere(path), "unknown component type '" + type + "'" + (near.empty() ? "" : " (did you mean '" + near + "'?)"));
    }
    Component* added = o.addComponent(std::move(component));
    applyFields(*added, c, path);
  }

  void applyFields(Component& c, const json& fields, const std::string& path) {
    const TypeInfo* info = c.typeInfo();
    if (!fields.is_object()) fail(objectWhere(path), std::string(c.typeName()) + ": fields must be an object");
    for (auto& [key, value] : fields.items()) {
      if (key == "type") continue;
      std::string where = objectWhere(path) + ": " + std::string(c.typeName());
      if (key == "enabled") {
        if (!value.is_boolean()) fail(where, "field 'enabled': expected true or false");
        c.setEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* f = info ? info->field(key) : nullptr;
      if (!f) {
        std::vector<std::string> names;
        if (info)
          for (auto& fi : info->fields) names.push_back(fi.name);
        std::string near = closestOf(key, names);
        fail(where, "unknown field '" + key + "'" + (near.empty() ? "" : " (did you mean '" + near + "'?)"));
      }
      currentWhere_ = where + ": field '" + key + "'";
      try {
        f->read(c, value, *this);
      } catch (const FieldError& e) {
        fail(where + ": field '" + key + "'", e.message);
      }
    }
  }

  Scene& scene_;
  TemplateLibrary& templates_;
  std::string file_;
  std::vector<GameObject*> created_;
  std::vector<Deferred> deferred_;
  std::shared_ptr<GameObject*> currentBase_;
  std::string currentWhere_;
};

// Builds inside a batch; on failure discards everything built.
template <class F>
GameObject* buildAllOrNothing(Scene& scene, Builder& builder, F&& body) {
  scene.beginBatch();
  try {
    GameObject* root = body();
    builder.resolve();
    scene.endBatch();
    return root;
  } catch (...) {
    scene.discardBatch(builder.created());
    throw;
  }
}

}  // namespace

void instantiateScene(Scene& scene, const SceneDesc& desc, TemplateLibrary& templates, Camera& camera) {
  const json& doc = desc.doc;
  if (!doc.is_object()) throw SceneError(desc.file + ": a scene file holds one object with \"scene\" and \"objects\"");
  for (auto& [key, value] : doc.items())
    if (key != "scene" && key != "camera" && key != "objects")
      throw SceneError(desc.file + ": unknown key '" + key + "' (expected scene, camera, objects)");
  if (doc.contains("scene") && (!doc["scene"].is_string() || doc["scene"].get<std::string>() != desc.name))
    throw SceneError(desc.file + ": \"scene\" must be the file's name, \"" + desc.name + "\"");
  try {
    camera.configure(doc.contains("camera") ? doc["camera"] : json());
  } catch (const FieldError& e) {
    throw SceneError(desc.file + ": camera: " + e.message);
  }
  if (!doc.contains("objects")) return;
  if (!doc["objects"].is_array()) throw SceneError(desc.file + ": \"objects\" must be an array");
  Builder builder(scene, templates, desc.file);
  buildAllOrNothing(scene, builder, [&]() -> GameObject* {
    for (const json& node : doc["objects"]) builder.build(node, nullptr);
    return nullptr;
  });
}

GameObject* instantiateTemplate(Scene& scene, const ObjectTemplate& tmpl, TemplateLibrary& templates, Vec3 position,
                                Quat rotation) {
  Builder builder(scene, templates, tmpl.file);
  json use = {{"use", "@" + tmpl.name}};
  return buildAllOrNothing(scene, builder, [&] {
    GameObject* o = builder.build(use, nullptr);
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    return o;
  });
}

}  // namespace rw
