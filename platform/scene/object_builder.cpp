#include "platform/scene/object_builder.hpp"

#include "platform/core/scene.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {

using nlohmann::json;

namespace {

std::string objectWhere(const std::string& path) { return "object '" + path + "'"; }

void checkKeys(const json& node, std::initializer_list<const char*> allowed,
               const std::function<void(const std::string&)>& bad) {
  for (auto& [key, value] : node.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || key == a;
    if (!ok) bad(key);
  }
}

}  // namespace

void ObjectBuilder::build(const PendingNode& pending) {
  GameObject* parent = pending.parent.get();
  if (!parent) fail("under '" + pending.parentPath + "'", "the parent object went away while the scene was being built");
  buildNode(*pending.node, &parent->transform(), pending.parentPath);
}

void ObjectBuilder::resolve() {
  resolving_ = true;
  for (auto& d : deferred_) {
    GameObject* target = lookup(d.path, d.base ? *d.base : nullptr);
    if (!target) fail(d.where, "no object at path '" + d.path + "'" + hint(d.path));
    std::string problem = d.assign(*target);
    if (!problem.empty()) fail(d.where, problem);
  }
  deferred_.clear();
  resolving_ = false;
  rootIndex_.clear();
}

void ObjectBuilder::deferObject(std::string path, std::function<std::string(GameObject&)> assign) {
  deferred_.push_back({std::move(path), currentBase_, std::move(assign), currentWhere_});
}

Services& ObjectBuilder::services() { return scene_.services(); }

std::shared_ptr<const ObjectTemplate> ObjectBuilder::loadTemplate(const std::string& ref) {
  try {
    return templates_.get(ref);
  } catch (const SceneError& e) {
    throw FieldError{e.what()};
  }
}

void ObjectBuilder::fail(const std::string& where, const std::string& message) const {
  throw SceneError(file_ + ": " + where + ": " + message);
}

GameObject* ObjectBuilder::lookup(const std::string& path, GameObject* base) {
  if (base) {
    if (path == ".") return base;
    if (Transform* t = base->transform().findPath(path)) return &t->gameObject();
  }
  return resolving_ ? findFromRoot(path) : scene_.findByPath(path);
}

// Scene::findByPath through an index of the roots, made once per resolve: a large scene's
// references would otherwise each walk every object.
GameObject* ObjectBuilder::findFromRoot(std::string_view path) {
  if (rootIndex_.empty())
    for (const auto& o : scene_.objects())
      if (!o->transform().parent() && !o->destroyPending()) rootIndex_.try_emplace(o->name(), o.get());
  size_t slash = path.find('/');
  auto root = rootIndex_.find(std::string(path.substr(0, slash)));
  if (root == rootIndex_.end()) return nullptr;
  if (slash == std::string_view::npos) return root->second;
  Transform* t = root->second->transform().findPath(path.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

std::string ObjectBuilder::hint(const std::string& path) const {
  std::vector<std::string> paths;
  for (GameObject* o : created_) paths.push_back(o->path());
  std::string best = closestOf(path, paths);
  return best.empty() ? "" : " (did you mean '" + best + "'?)";
}

GameObject* ObjectBuilder::buildNode(const json& node, Transform* parent, const std::string& parentPath) {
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
  buildContents(*o, node, path);
  return o;
}

GameObject* ObjectBuilder::buildUse(const json& node, Transform* parent, const std::string& parentPath) {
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
  buildContents(*o, node, path);
  // Last, so an override may set fields of components and children added beside "use".
  if (node.contains("override")) applyOverrides(*o, node["override"], path);
  return o;
}

// What a plain object and a "use" both carry: placement, components, then children.
void ObjectBuilder::buildContents(GameObject& o, const json& node, const std::string& path) {
  applyPlacement(o, node, path);
  if (node.contains("components")) {
    const json& list = node["components"];
    if (!list.is_array()) fail(objectWhere(path), "\"components\" must be an array");
    for (const json& c : list) addComponent(o, c, path);
  }
  buildChildren(o, node, path);
}

void ObjectBuilder::buildChildren(GameObject& o, const json& node, const std::string& path) {
  if (!node.contains("children")) return;
  const json& kids = node["children"];
  if (!kids.is_array()) fail(objectWhere(path), "\"children\" must be an array");
  if (queue_ && !currentBase_) {
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) queue_->push_back({&*k, &o, path});
    return;
  }
  for (const json& k : kids) buildNode(k, &o.transform(), path);
}

void ObjectBuilder::applyOverrides(GameObject& root, const json& overrides, const std::string& path) {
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

void ObjectBuilder::applyPlacement(GameObject& o, const json& node, const std::string& path) {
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

void ObjectBuilder::addComponent(GameObject& o, const json& c, const std::string& path) {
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

void ObjectBuilder::applyFields(Component& c, const json& fields, const std::string& path) {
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

}  // namespace rw
