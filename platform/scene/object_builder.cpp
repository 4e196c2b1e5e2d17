/*
 * Turns parsed scene JSON into live objects, walking the tree depth first: create the object,
 * place it, add its components with their fields, then build or queue its children. A template use
 * builds the template's own tree first and lays the node's name, contents and overrides on top.
 * Field readers get the builder as their load context and may hand it object paths, which wait
 * with their base and place until resolve() looks them up, so resolve() has to follow the last
 * build. Errors found in the document are thrown as a SceneError that starts with the file and the
 * place in it.
 */
#include "platform/scene/object_builder.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {

using nlohmann::json;

namespace {

// How deep objects may nest, templates included, and how deep template uses may nest: the
// build walks the tree on the stack.
constexpr int kMaxObjectDepth = 200;
constexpr size_t kMaxUseDepth = 32;
// How far from the origin a position may lie and how large a scale may be: beyond them the
// physics loses all precision or overflows.
constexpr float kFarthest = 1e6f;
constexpr float kLargestScale = 1e4f;

std::string objectWhere(const std::string& path) { return path.empty() ? "an object at the top" : "object '" + path + "'"; }

// Why `name` cannot name an object ("" when it can): object paths are names joined by '/'.
std::string badName(const std::string& name) {
  if (name.empty()) return "\"name\" must not be empty";
  if (name.find('/') != std::string::npos) return "\"name\" must not contain '/' (it separates the names of a path)";
  if (name == "." || name == "..") return "\"name\" must not be '" + name + "' (it means a place in a path)";
  return "";
}

// Undoes a change to a member when the scope ends, thrown out of or not.
template <class T>
class Restore {
 public:
  // std::exchange puts the new value into the member and hands back the old one, which the
  // destructor moves back.
  Restore(T& member, T value) : member_(member), saved_(std::exchange(member, std::move(value))) {}
  ~Restore() { member_ = std::move(saved_); }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& member_;
  T saved_;
};

// Calls `bad` for a key outside the allowed list. The callers here pass one that throws, so the
// first unknown key ends the build.
void checkKeys(const json& node, std::initializer_list<const char*> allowed,
               const std::function<void(const std::string&)>& bad) {
  for (auto& [key, value] : node.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || key == a;
    if (!ok) bad(key);
  }
}

}  // namespace

// Builds one queued child. The parent may have gone since the child was queued, so it is fetched
// through its Ref first. pending.node is a bare pointer, so the parsed document must outlive the
// queue.
void ObjectBuilder::build(const PendingNode& pending) {
  GameObject* parent = pending.parent.get();
  if (!parent) fail("under '" + pending.parentPath + "'", "the parent object went away while the scene was being built");
  buildNode(*pending.node, &parent->transform(), pending.parentPath);
}

void ObjectBuilder::resolve() {
  resolving_ = true;
  for (auto& d : deferred_) {
    // d.base is a slot that received the template's root once the template was built. Without a
    // slot the path is looked up from the scene's roots.
    GameObject* target = lookup(d.path, d.base ? *d.base : nullptr);
    if (!target) fail(d.where, "no object at path '" + d.path + "'" + hint(d.path));
    // `assign` returns the text of a problem, or an empty string when the target suits the field.
    std::string problem = d.assign(*target);
    if (!problem.empty()) fail(d.where, problem);
  }
  deferred_.clear();
  resolving_ = false;
  // The index holds bare pointers to objects, so it is dropped as soon as the references are set.
  rootIndex_.clear();
}

// Stores the shared slot and not the root itself: while a template's fields are being read, the
// slot is still null. currentWhere_ is copied because it will name another field by the time the
// path is resolved.
void ObjectBuilder::deferObject(std::string path, std::function<std::string(GameObject&)> assign) {
  deferred_.push_back({std::move(path), currentBase_, std::move(assign), currentWhere_});
}

Services& ObjectBuilder::services() { return scene_.services(); }

std::shared_ptr<const ObjectTemplate> ObjectBuilder::loadTemplate(const std::string& ref) {
  try {
    return templates_.get(templateRef(ref));
  } catch (const SceneError& e) {
    // Field readers call this, so the error becomes a FieldError, which applyFields catches and
    // reports with the field's place.
    throw FieldError{e.what()};
  }
}

// A scene names a template "@templates/name"; the '@' tells it from an object path.
const std::string& ObjectBuilder::templateRef(const std::string& ref) {
  // With a start of 0, rfind tests only the beginning of the text. The '@' stays in the returned
  // reference, so the library is asked for "@name".
  if (ref.rfind('@', 0) != 0) throw SceneError("template '" + ref + "': write it \"@" + ref + "\"");
  return ref;
}

void ObjectBuilder::fail(const std::string& where, const std::string& message) const {
  throw SceneError(file_ + ": " + where + ": " + message);
}

GameObject* ObjectBuilder::lookup(const std::string& path, GameObject* base) {
  // The base is tried first and the scene second, so a field inside a template can also name an
  // object outside it. The root index serves only during resolve(); while objects are still being
  // built it would go stale.
  if (base) {
    if (path == ".") return base;
    if (Transform* t = base->transform().findPath(path)) return &t->gameObject();
  }
  return resolving_ ? findFromRoot(path) : scene_.findByPath(path);
}

// Scene::findByPath through an index of the roots, made once per resolve: a large scene's
// references would otherwise each walk every object.
GameObject* ObjectBuilder::findFromRoot(std::string_view path) {
  // try_emplace keeps the first entry, so among roots with the same name the earliest in the
  // scene's list wins. Objects waiting to be destroyed are left out.
  if (rootIndex_.empty())
    for (const auto& o : scene_.objects())
      if (!o->transform().parent() && !o->destroyPending()) rootIndex_.try_emplace(o->name(), o.get());
  // For "Ship/Gun/Muzzle" the root name is "Ship" and findPath gets "Gun/Muzzle". Without a slash,
  // substr takes the whole path and the root itself is the answer.
  size_t slash = path.find('/');
  auto root = rootIndex_.find(std::string(path.substr(0, slash)));
  if (root == rootIndex_.end()) return nullptr;
  if (slash == std::string_view::npos) return root->second;
  Transform* t = root->second->transform().findPath(path.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

// Suggests only objects this builder created, not others that were already in the scene.
std::string ObjectBuilder::hint(const std::string& path) const {
  std::vector<std::string> paths;
  for (GameObject* o : created_) paths.push_back(o->path());
  std::string best = closestOf(path, paths);
  return best.empty() ? "" : " (did you mean '" + best + "'?)";
}

GameObject* ObjectBuilder::buildNode(const json& node, Transform* parent, const std::string& parentPath) {
  if (!node.is_object()) fail("under '" + parentPath + "'", "expected an object, got " + codec::describe(node));
  // A use node and the template root it builds count as two levels here, though together they make
  // one object.
  Restore<int> deeper(depth_, depth_ + 1);
  if (depth_ > kMaxObjectDepth)
    fail("under '" + parentPath + "'", "objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
  if (node.contains("use")) return buildUse(node, parent, parentPath);

  std::string name = nameOf(node, parentPath, "Object");
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  checkKeys(node, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
            [&](const std::string& key) {
              fail(objectWhere(path), "unknown key '" + key + "' (expected name, tag, active, position, rotation, scale, components, children, or use)");
            });

  GameObject* o = scene_.createObject(name, parent);
  // Entered before its contents are built, so parents stand ahead of their children in the list.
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
    tmpl = templates_.get(templateRef(use));
  } catch (const SceneError& e) {
    fail(objectWhere(displayPath), e.what());
  }
  checkKeys(node, {"use", "name", "tag", "active", "position", "rotation", "scale", "override", "components", "children"},
            [&](const std::string& key) { fail(objectWhere(displayPath), "unknown key '" + key + "' beside \"use\""); });
  // Checked before an object is made for this use and before the name joins uses_, where it would
  // otherwise find itself.
  checkUse(tmpl->name, displayPath);

  GameObject* o = nullptr;
  {
    // Paths inside the template resolve from the template's root first.
    auto base = std::make_shared<GameObject*>(nullptr);
    // Until the block ends, paths resolve from the template's root and messages name the
    // template's file. What is added after the block belongs to the outer file again.
    Restore<std::shared_ptr<GameObject*>> inside(currentBase_, base);
    Restore<std::string> file(file_, tmpl->file);
    // The name stays listed while the template's tree is built, which is how checkUse notices a
    // template that leads back to itself.
    uses_.push_back(tmpl->name);
    o = buildNode(tmpl->object, parent, parentPath);
    uses_.pop_back();
    *base = o;
  }

  // A name beside "use" replaces the template's; without one the object keeps the name it was
  // built with. The path is formed afterwards so that it shows the final name.
  if (node.contains("name")) o->setName(nameOf(node, displayPath, ""));
  std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
  // Placement keys given beside "use" replace the template's values one by one, while components
  // and children are added to those the template brought.
  buildContents(*o, node, path);
  // Last, so an override may set fields of components and children added beside "use".
  if (node.contains("override")) applyOverrides(*o, node["override"], path);
  return o;
}

// A template that is being built already, further up, would be built without end.
void ObjectBuilder::checkUse(const std::string& name, const std::string& where) const {
  auto open = std::find(uses_.begin(), uses_.end(), name);
  if (open != uses_.end()) {
    std::string chain;
    // With A, B and C open and B used again, the chain starts at B and the message reads "@B -> @C
    // -> @B".
    for (auto it = open; it != uses_.end(); ++it) chain += "@" + *it + " -> ";
    fail(objectWhere(where), "template '@" + name + "' uses itself (" + chain + "@" + name + ")");
  }
  // With 32 templates open, one more fails.
  if (uses_.size() >= kMaxUseDepth)
    fail(objectWhere(where), "templates use templates more than " + std::to_string(kMaxUseDepth) + " deep");
}

// Returns `unnamed` only when the key is absent; a name that is present but unusable throws.
// buildUse tests for the key first, so the empty default it passes is not used.
std::string ObjectBuilder::nameOf(const json& node, const std::string& where, const std::string& unnamed) const {
  if (!node.contains("name")) return unnamed;
  const json& name = node["name"];
  if (!name.is_string()) fail(objectWhere(where), "\"name\" must be a string, got " + codec::describe(name));
  std::string text = name.get<std::string>();
  if (std::string why = badName(text); !why.empty()) fail(objectWhere(where), why);
  return text;
}

// What a plain object and a "use" both carry: placement, components, then children.
void ObjectBuilder::buildContents(GameObject& o, const json& node, const std::string& path) {
  // Placement comes first, so components join an object that already has its tag, active flag and
  // transform.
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
  // currentBase_ is set only inside a template. Children there are built at once, because the use
  // needs the finished tree when its overrides are applied.
  if (queue_ && !currentBase_) {
    // The queue is taken from its end, so the children go in backwards: A, B, C are pushed as C,
    // B, A and A is built next.
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) queue_->push_back({&*k, &o, path});
    return;
  }
  for (const json& k : kids) buildNode(k, &o.transform(), path);
}

void ObjectBuilder::applyOverrides(GameObject& root, const json& overrides, const std::string& path) {
  if (!overrides.is_object()) fail(objectWhere(path), "\"override\" must map child paths to {\"Type\": {fields}}");
  for (auto& [childPath, byType] : overrides.items()) {
    // An empty path or "." means the root of the use itself.
    GameObject* target = childPath.empty() || childPath == "." ? &root : lookup(childPath, &root);
    // lookup() may fall back to the whole scene, so a found object must also lie under the root.
    // This keeps an override from changing objects outside its own use.
    if (!target || (target != &root && !target->transform().isChildOf(&root.transform())))
      fail(objectWhere(path), "override: no child '" + childPath + "' in the template");
    if (!byType.is_object()) fail(objectWhere(path), "override '" + childPath + "' must map component types to fields");
    for (auto& [typeName, fields] : byType.items()) {
      Component* c = nullptr;
      // The first component of the type is taken; a second one of the same type on that object
      // cannot be reached by an override.
      for (auto& comp : target->components())
        if (comp->typeName() == typeName) { c = comp.get(); break; }
      if (!c) fail(objectWhere(target->path()), "override: the object has no " + typeName + " component");
      applyFields(*c, fields, target->path());
    }
  }
}

// Sets only what the node names, which lets a use keep the template's values for the rest. Errors
// from the readers do not carry the object's path, so they are caught below and reported with it.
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
      // The limit itself is allowed: 1000000 passes and 1000001 fails.
      for (float v : {p.x, p.y, p.z})
        if (std::fabs(v) > kFarthest)
          throw FieldError{"\"position\": each coordinate must lie within " + log::numberText(kFarthest) + " of 0, got " +
                           codec::describe(node["position"])};
      t.setLocalPosition(p);
    }
    if (node.contains("rotation")) {
      const json& r = node["rotation"];
      if (r.is_number()) {
        // A plain number turns the object about z alone; other values are read as Euler angles.
        t.setLocalRotation(Quat::fromZ(codec::number(r)));
      } else {
        Vec3 e;
        FieldCodec<Vec3>::read(e, r, *this);
        t.setLocalRotation(Quat::fromEuler(e));
      }
    }
    if (node.contains("scale")) {
      const json& s = node["scale"];
      Vec3 v;
      if (s.is_number()) {
        float k = codec::number(s);
        // One number scales the three axes alike, so 2 gives {2, 2, 2}.
        v = {k, k, k};
      } else {
        FieldCodec<Vec3>::read(v, s, *this);
        // A scale of two numbers leaves depth unscaled: [2, 3] becomes {2, 3, 1}. A z of 0 would
        // be refused by the check below.
        if (s.size() == 2) v.z = 1;
      }
      // The limit is on the absolute value, so a mirroring factor such as -2 passes, while 0 and
      // 10001 fail.
      for (float k : {v.x, v.y, v.z})
        if (k == 0 || std::fabs(k) > kLargestScale)
          throw FieldError{"\"scale\": each factor must be other than 0 and at most " + log::numberText(kLargestScale) +
                           " either way, got " + codec::describe(s)};
      t.setLocalScale(v);
    }
  } catch (const FieldError& e) {
    fail(objectWhere(path), e.message);
  } catch (const json::exception& e) {
    fail(objectWhere(path), e.what());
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
  // The object takes ownership and `added` is a borrowed pointer. Fields are read only after
  // attaching, since a setter may need its object, as WorldRenderer::setSortingLayer does for its
  // error text.
  Component* added = o.addComponent(std::move(component));
  applyFields(*added, c, path);
}

// Serves both new components and overrides: it sets the fields that are given and leaves the
// others as they are.
void ObjectBuilder::applyFields(Component& c, const json& fields, const std::string& path) {
  const TypeInfo* info = c.typeInfo();
  if (!fields.is_object()) fail(objectWhere(path), std::string(c.typeName()) + ": fields must be an object");
  for (auto& [key, value] : fields.items()) {
    // addComponent passes the whole component node, in which "type" has already been used to
    // create the component.
    if (key == "type") continue;
    std::string where = objectWhere(path) + ": " + std::string(c.typeName());
    // Handled ahead of the field table, so a component without type info accepts it too.
    if (key == "enabled") {
      if (!value.is_boolean()) fail(where, "field 'enabled': expected true or false");
      c.setEnabled(value.get<bool>());
      continue;
    }
    // Without type info there are no known fields, and the key ends in the error below.
    const FieldInfo* f = info ? info->field(key) : nullptr;
    if (!f) {
      std::vector<std::string> names;
      if (info)
        for (auto& fi : info->fields) names.push_back(fi.name);
      std::string near = closestOf(key, names);
      fail(where, "unknown field '" + key + "'" + (near.empty() ? "" : " (did you mean '" + near + "'?)"));
    }
    // Set before the read, because deferObject stores this text with any path the reader hands
    // over.
    currentWhere_ = where + ": field '" + key + "'";
    try {
      // The builder passes itself as the context through which a reader loads templates, reaches
      // services and defers object paths.
      f->read(c, value, *this);
    } catch (const FieldError& e) {
      fail(currentWhere_, e.message);
    } catch (const json::exception& e) {
      // A field reader that took the JSON for granted: still the loader's own error.
      fail(currentWhere_, std::string("expected ") + f->typeLabel + ", got " + codec::describe(value));
    }
  }
}

}  // namespace rw
