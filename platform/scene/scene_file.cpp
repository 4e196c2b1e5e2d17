/*
 * Reads scene and template files as JSON and turns them into objects in a scene. Text goes through
 * parseJsonFile() and parseJsonText(), templates are cached by TemplateLibrary, and Builder walks
 * the nodes, creating objects, placing them and filling component fields. References between
 * objects are only noted during the walk and are connected by resolve() once the tree exists. A
 * scene is built either in one batch or through SceneBuild, which works off a queue over several
 * step() calls and moves the roots to the top level in finish(). Errors carry the file, object and
 * field they came from.
 */
#include "platform/scene/scene_file.hpp"

#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>
#include <sstream>

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/assets.hpp"
#include "platform/core/field_codec.hpp"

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

namespace {

// Hands the parser the text a character at a time and tells `report` how far it has got,
// every 64 KiB, so a large scene's parse shows progress.
class ProgressIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // `report` may be null, which makes a silent iterator; the end iterator is built that way. Both
  // pointers refer to the caller's text and callback, which must outlive the iterator.
  ProgressIterator(const char* at, const std::string& text, const std::function<void(float)>* report)
      : at_(at), begin_(text.data()), size_(text.size()), report_(report) {}
  const char& operator*() const { return *at_; }
  ProgressIterator& operator++() {
    ++at_;
    // The low 16 bits of the distance are zero once every 65536 characters, so the callback costs
    // one mask test for the others. The division cannot meet a zero size, since an empty text is
    // never advanced over.
    if (report_ && ((at_ - begin_) & 0xffff) == 0) (*report_)(static_cast<float>(at_ - begin_) / static_cast<float>(size_));
    return *this;
  }
  ProgressIterator operator++(int) {
    ProgressIterator before = *this;
    ++*this;
    return before;
  }
  // Only positions are compared, so the reporting start iterator can meet the silent end iterator.
  bool operator==(const ProgressIterator& o) const { return at_ == o.at_; }
  bool operator!=(const ProgressIterator& o) const { return at_ != o.at_; }

 private:
  const char* at_;
  const char* begin_;
  size_t size_;
  const std::function<void(float)>* report_;
};

}  // namespace

json parseJsonText(const std::string& text, const std::string& displayName, const std::function<void(float)>& progress) {
  try {
    // Without a callback the parser reads the string directly and skips the per-character iterator
    // work.
    if (!progress) return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    ProgressIterator first(text.data(), text, &progress), last(text.data() + text.size(), text, nullptr);
    json doc = json::parse(first, last, nullptr, true, /*ignore_comments=*/true);
    // The iterator reports only at 64 KiB steps, so a short text would otherwise never report
    // completion.
    progress(1.0f);
    return doc;
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line L, column C: ..."
    auto colon = what.find(": ");
    std::string detail = colon != std::string::npos ? what.substr(colon + 2) : what;
    // The parser's byte position counts from 1 while lineColumn() takes an offset from 0, hence
    // the subtraction; a position of 0 stays 0 instead of wrapping round.
    throw SceneError(displayName + ":" + lineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON: " + detail);
  }
}

json parseJsonFile(const std::filesystem::path& file, const std::string& displayName,
                   const std::function<void(float)>& progress) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(displayName + ": cannot read the file");
  in.seekg(0, std::ios::end);
  // tellg() gives -1 on failure. Clamping turns that into an empty text, which the parser then
  // rejects, where a direct cast would ask for an enormous buffer.
  auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
  in.seekg(0);
  std::string text(size, '\0');
  // Reading takes a small part of the time, parsing the rest.
  constexpr float kReadShare = 0.1f;
  constexpr size_t kChunk = 64 * 1024;
  // Read in pieces only so that progress can be reported between them: 150000 bytes go as 65536,
  // 65536 and 18928. An empty file skips the loop, and with it the division by `size`.
  for (size_t done = 0; done < size;) {
    size_t n = std::min(kChunk, size - done);
    in.read(text.data() + done, static_cast<std::streamsize>(n));
    done += n;
    if (progress) progress(static_cast<float>(done) / static_cast<float>(size) * kReadShare);
  }
  if (!progress) return parseJsonText(text, displayName);
  // Squeezes the parser's 0 to 1 into what reading left over, so half parsed shows as 0.1 + 0.9 *
  // 0.5 = 0.55 and the bar never jumps back.
  return parseJsonText(text, displayName, [&](float f) { progress(kReadShare + (1 - kReadShare) * f); });
}

std::shared_ptr<const ObjectTemplate> TemplateLibrary::get(const std::string& ref) {
  // The '@' is optional, and stripping it makes "@templates/crate" and "templates/crate" share one
  // cache entry. rfind() with position 0 tests only the start of the string.
  std::string name = ref.rfind('@', 0) == 0 ? ref.substr(1) : ref;
  if (name.rfind("templates/", 0) != 0 || !isSafeRelativeName(name))
    throw SceneError("template '" + ref + "': expected \"@templates/name\" inside content/templates/");
  {
    // The lock covers just the lookup and is released at the end of this block, because the mutex
    // is taken again below.
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  }
  // Parsed outside the lock: the loader's worker may be parsing one while the game spawns another.
  auto file = assets_.resolve(name + ".json");
  if (!file) throw SceneError("template '" + ref + "': no file content/" + name + ".json");
  auto t = std::make_shared<ObjectTemplate>();
  t->name = name;
  t->file = "content/" + name + ".json";
  t->object = parseJsonFile(*file, t->file);
  if (!t->object.is_object()) throw SceneError(t->file + ": a template file holds one object");
  std::lock_guard lock(mutex_);
  // Two threads may have parsed the same template meanwhile. try_emplace() keeps the first one
  // stored and both callers get that copy. Failures throw before this point, so they are not
  // cached and a later call tries again.
  return cache_.try_emplace(name, t).first->second;
}

namespace {

// Every "use" and every string that looks like a template field ("@templates/...").
void collectTemplateNames(const json& node, std::set<std::string>& out) {
  if (node.is_string()) {
    const std::string& text = node.get_ref<const std::string&>();
    if (text.rfind("@templates/", 0) == 0) out.insert(text);
  } else if (node.is_object()) {
    for (auto& [key, value] : node.items()) {
      // A "use" value is taken whatever it looks like, while other strings need the "@templates/"
      // prefix. A value that passes both tests is inserted twice, which the set absorbs.
      if (key == "use" && value.is_string()) out.insert(value.get<std::string>());
      collectTemplateNames(value, out);
    }
  } else if (node.is_array()) {
    for (const json& element : node) collectTemplateNames(element, out);
  }
}

}  // namespace

void TemplateLibrary::prefetch(const json& doc) {
  std::set<std::string> seen, todo;
  collectTemplateNames(doc, todo);
  while (!todo.empty()) {
    std::string ref = *todo.begin();
    todo.erase(todo.begin());
    if (!seen.insert(ref).second) continue;
    try {
      // The temporary shared_ptr from get() lives until the end of this statement, so the template
      // stays valid for the walk even if clear() runs meanwhile.
      collectTemplateNames(get(ref)->object, todo);
    } catch (const SceneError&) {
      // The build reports it, with the object and field that named it.
    }
  }
}

// Templates already handed out stay alive through their shared_ptr; only later calls to get() read
// the files again.
void TemplateLibrary::clear() {
  std::lock_guard lock(mutex_);
  cache_.clear();
}

namespace {

// An object of a scene file still to be built, when a scene is built a slice at a time.
struct PendingNode {
  // Points into the scene document, which must stay alive and unchanged until the node has been
  // built.
  const json* node;
  // Tested again when the node's turn comes, as the parent may have been destroyed between two
  // slices.
  Ref<GameObject> parent;
  std::string parentPath;
};

// Builds object trees from JSON into a scene, resolving object paths once the tree exists.
class Builder : public LoadContext {
 public:
  // `file` is only used in error messages; templates are found through `templates`.
  Builder(Scene& scene, TemplateLibrary& templates, std::string file)
      : scene_(scene), templates_(templates), file_(std::move(file)) {}

  GameObject* build(const json& node, Transform* parent) {
    GameObject* o = buildNode(node, parent, "");
    return o;
  }

  // From now on the children of the file's own objects go onto `queue` (last one next) instead
  // of being built at once; templates are still built whole.
  void buildInSlices(std::vector<PendingNode>* queue) { queue_ = queue; }
  // Builds one queued node. Its children are not built here but pushed onto the queue by
  // buildChildren(), so one call costs one object, or one whole template when the node has "use".
  void build(const PendingNode& pending) {
    GameObject* parent = pending.parent.get();
    if (!parent) fail("under '" + pending.parentPath + "'", "the parent object went away while the scene was being built");
    buildNode(*pending.node, &parent->transform(), pending.parentPath);
  }

  // Connects the references noted by deferObject(). Call it when all objects exist and stand at
  // their final place in the tree, since paths are looked up from the top-level objects. The first
  // path without a target, or the first target that `assign` refuses, throws.
  void resolve() {
    resolving_ = true;
    for (auto& d : deferred_) {
      // `d.base` is null for a reference made outside a template. Otherwise it points to a cell
      // that buildUse() filled with the template's root after the reference was noted.
      GameObject* target = lookup(d.path, d.base ? *d.base : nullptr);
      if (!target) fail(d.where, "no object at path '" + d.path + "'" + hint(d.path));
      // `assign` returns an empty string on success, otherwise the text of the problem.
      std::string problem = d.assign(*target);
      if (!problem.empty()) fail(d.where, problem);
    }
    deferred_.clear();
    resolving_ = false;
    // The index holds raw pointers and names that are only good while the tree stands still, so it
    // is dropped after each resolve.
    rootIndex_.clear();
  }

  const std::vector<GameObject*>& created() const { return created_; }

  // LoadContext
  void deferObject(std::string path, std::function<std::string(GameObject&)> assign) override {
    // Called from inside a field's read, while currentBase_ and currentWhere_ still describe that
    // field. Both are stored because they will have moved on by the time resolve() needs them.
    deferred_.push_back({std::move(path), currentBase_, std::move(assign), currentWhere_});
  }
  std::shared_ptr<const ObjectTemplate> loadTemplate(const std::string& ref) override {
    try {
      return templates_.get(ref);
    } catch (const SceneError& e) {
      // Changed to a FieldError so that applyFields() catches it and adds the object and field.
      throw FieldError{e.what()};
    }
  }

  [[noreturn]] void fail(const std::string& where, const std::string& message) const {
    // file_ is the template's file while a template is being built, so the message names the file
    // that holds the mistake.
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

  // Inside a template the path is tried from the template's root first, and "." means that root.
  // If nothing matches there, the search falls back to the whole scene, so callers that need a
  // child of `base` must check the result themselves.
  GameObject* lookup(const std::string& path, GameObject* base) {
    if (base) {
      if (path == ".") return base;
      if (Transform* t = base->transform().findPath(path)) return &t->gameObject();
    }
    return resolving_ ? findFromRoot(path) : scene_.findByPath(path);
  }

  // Scene::findByPath through an index of the roots, made once per resolve: a large scene's
  // references would otherwise each walk every object.
  GameObject* findFromRoot(std::string_view path) {
    // try_emplace() keeps the first root of each name in scene order; later roots with the same
    // name are not searched. Objects waiting to be destroyed are left out so that a reference
    // cannot attach to them.
    if (rootIndex_.empty())
      for (const auto& o : scene_.objects())
        if (!o->transform().parent() && !o->destroyPending()) rootIndex_.try_emplace(o->name(), o.get());
    // "Ship/Gun/Barrel" splits into the root "Ship" and the rest "Gun/Barrel". Without a slash,
    // substr() takes the whole path and the root itself is the answer.
    size_t slash = path.find('/');
    auto root = rootIndex_.find(std::string(path.substr(0, slash)));
    if (root == rootIndex_.end()) return nullptr;
    if (slash == std::string_view::npos) return root->second;
    Transform* t = root->second->transform().findPath(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }

  std::string hint(const std::string& path) const {
    std::vector<std::string> paths;
    // Only objects made by this builder are suggested. Collecting all their paths is slow for a
    // big scene, but it happens only on the way to an error.
    for (GameObject* o : created_) paths.push_back(o->path());
    std::string best = closestOf(path, paths);
    return best.empty() ? "" : " (did you mean '" + best + "'?)";
  }

  // `bad` is expected to throw, as both callers' lambdas do; otherwise the loop would carry on to
  // the next key. Rejecting unknown keys turns a misspelt one into an error instead of a silently
  // ignored setting.
  static void checkKeys(const json& node, std::initializer_list<const char*> allowed, const std::function<void(const std::string&)>& bad) {
    for (auto& [key, value] : node.items()) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || key == a;
      if (!ok) bad(key);
    }
  }

  GameObject* buildNode(const json& node, Transform* parent, const std::string& parentPath) {
    if (!node.is_object()) fail("under '" + parentPath + "'", "expected an object, got " + codec::describe(node));
    // A template's own root may have "use" too, in which case buildUse() and buildNode() call each
    // other until a plain object is reached.
    if (node.contains("use")) return buildUse(node, parent, parentPath);

    std::string name = node.value("name", std::string("Object"));
    if (node.contains("name") && !node["name"].is_string()) fail(objectWhere(parentPath), "\"name\" must be a string");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    checkKeys(node, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
              [&](const std::string& key) {
                fail(objectWhere(path), "unknown key '" + key + "' (expected name, tag, active, position, rotation, scale, components, children, or use)");
              });

    GameObject* o = scene_.createObject(name, parent);
    // Recorded before anything below can throw, so that discarding the batch also covers a
    // half-built object.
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
    if (queue_ && !currentBase_) {
      // Pushed in reverse because the queue is taken from the back. For children A and B the queue
      // gets B, then A; A is built next and its own children go on top, before B. This gives the
      // same order as the recursive build. Nodes inside a template never get here, since a
      // PendingNode carries neither the template's base nor its file.
      for (auto k = kids.rbegin(); k != kids.rend(); ++k) queue_->push_back({&*k, &o, path});
      return;
    }
    for (const json& k : kids) buildNode(k, &o.transform(), path);
  }

  GameObject* buildUse(const json& node, Transform* parent, const std::string& parentPath) {
    if (!node["use"].is_string()) fail(objectWhere(parentPath), "\"use\" must be a template name");
    std::string use = node["use"].get<std::string>();
    // The object has no name yet, so messages use the template reference in its place, as in
    // "Ship/@templates/gun".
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
    // The root does not exist until buildNode() returns, yet references inside the template are
    // noted before that. They share this cell, which is filled afterwards and read by resolve().
    auto base = std::make_shared<GameObject*>(nullptr);
    currentBase_ = base;
    std::string savedFile = file_;
    // Switched only while the template's own nodes are built; what stands beside "use" belongs to
    // the outer file again. The outer base is put back for the same reason, which also lets nested
    // templates work.
    file_ = tmpl->file;
    GameObject* o = buildNode(tmpl->object, parent, parentPath);
    file_ = savedFile;
    *base = o;
    currentBase_ = outerBase;

    if (node.contains("name")) {
      if (!node["name"].is_string()) fail(objectWhere(displayPath), "\"name\" must be a string");
      o->setName(node["name"].get<std::string>());
    }
    // Rebuilt with the final name, as the "name" beside "use" may have replaced the template's.
    std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    // The second placement for this object: buildNode() applied the template's values, and keys
    // present beside "use" now replace them. Absent keys leave the template's values alone.
    applyPlacement(*o, node, path);
    if (node.contains("components")) {
      if (!node["components"].is_array()) fail(objectWhere(path), "\"components\" must be an array");
      // These are added to the components the template brought along and do not replace them;
      // changing an existing one is the job of "override".
      for (const json& c : node["components"]) addComponent(*o, c, path);
    }
    buildChildren(*o, node, path);
    // Last, so an override may set fields of components and children added beside "use".
    if (node.contains("override")) applyOverrides(*o, node["override"], path);
    return o;
  }

  // The layout is child path, then component type, then fields, as in {"Turret/Barrel": {"Gun":
  // {"damage": 5}}}. An empty path or "." means the template's root.
  void applyOverrides(GameObject& root, const json& overrides, const std::string& path) {
    if (!overrides.is_object()) fail(objectWhere(path), "\"override\" must map child paths to {\"Type\": {fields}}");
    for (auto& [childPath, byType] : overrides.items()) {
      GameObject* target = childPath.empty() || childPath == "." ? &root : lookup(childPath, &root);
      // lookup() can fall back to the whole scene and return an object outside this template, so
      // the target must be the root or lie below it.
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

  // Touches only what the node mentions, which is what lets buildUse() run it a second time over a
  // template's values. Position, rotation and scale are relative to the parent.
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
        // A single number is a turn about the z axis; anything else is read as three Euler angles.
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
          // A two-number scale is flat, so z is set to 1: [2, 3] becomes (2, 3, 1). A single
          // number such as 2 scales all three axes, giving (2, 2, 2).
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
    // Ownership passes to the object; `added` is a plain pointer for filling in the fields.
    Component* added = o.addComponent(std::move(component));
    applyFields(*added, c, path);
  }

  void applyFields(Component& c, const json& fields, const std::string& path) {
    const TypeInfo* info = c.typeInfo();
    if (!fields.is_object()) fail(objectWhere(path), std::string(c.typeName()) + ": fields must be an object");
    for (auto& [key, value] : fields.items()) {
      // addComponent() passes the whole component node, so its "type" key turns up here and has
      // been dealt with already.
      if (key == "type") continue;
      std::string where = objectWhere(path) + ": " + std::string(c.typeName());
      if (key == "enabled") {
        if (!value.is_boolean()) fail(where, "field 'enabled': expected true or false");
        c.setEnabled(value.get<bool>());
        continue;
      }
      // A component without type information has no known fields, so every key other than "type"
      // and "enabled" is an error for it.
      const FieldInfo* f = info ? info->field(key) : nullptr;
      if (!f) {
        std::vector<std::string> names;
        if (info)
          for (auto& fi : info->fields) names.push_back(fi.name);
        std::string near = closestOf(key, names);
        fail(where, "unknown field '" + key + "'" + (near.empty() ? "" : " (did you mean '" + near + "'?)"));
      }
      // Set before the read, because a reference field calls deferObject() from within it and that
      // copies this text for later errors.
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
  // Null outside templates. buildChildren() also uses this to tell the file's own objects from a
  // template's.
  std::shared_ptr<GameObject*> currentBase_;
  std::string currentWhere_;
  std::vector<PendingNode>* queue_ = nullptr;
  bool resolving_ = false;
  std::unordered_map<std::string, GameObject*> rootIndex_;
};

// Builds inside a batch; on failure discards everything built.
template <class F>
GameObject* buildAllOrNothing(Scene& scene, Builder& builder, F&& body) {
  scene.beginBatch();
  try {
    GameObject* root = body();
    // References are resolved while the batch is still open, so a bad path discards all the
    // objects and not just the one that named it.
    builder.resolve();
    scene.endBatch();
    return root;
  } catch (...) {
    scene.discardBatch(builder.created());
    throw;
  }
}

// The document's own keys; throws SceneError.
void checkSceneDoc(const SceneDesc& desc) {
  const json& doc = desc.doc;
  if (!doc.is_object()) throw SceneError(desc.file + ": a scene file holds one object with \"scene\" and \"objects\"");
  for (auto& [key, value] : doc.items())
    if (key != "scene" && key != "camera" && key != "objects")
      throw SceneError(desc.file + ": unknown key '" + key + "' (expected scene, camera, objects)");
  if (doc.contains("scene") && (!doc["scene"].is_string() || doc["scene"].get<std::string>() != desc.name))
    throw SceneError(desc.file + ": \"scene\" must be the file's name, \"" + desc.name + "\"");
  if (doc.contains("objects") && !doc["objects"].is_array()) throw SceneError(desc.file + ": \"objects\" must be an array");
}

void configureCamera(const SceneDesc& desc, Camera& camera) {
  try {
    // A file without a camera block still calls configure(), with a null value.
    camera.configure(desc.doc.contains("camera") ? desc.doc["camera"] : json());
  } catch (const FieldError& e) {
    throw SceneError(desc.file + ": camera: " + e.message);
  }
}

// Objects a slice-by-slice build makes: each object of the file, with its children.
size_t countObjects(const json& nodes) {
  size_t n = 0;
  for (const json& node : nodes) {
    ++n;
    // Counts the nodes that would pass through the queue: a "use" node is one however many objects
    // its template makes, plus any children written beside it. This keeps the total in step with
    // `done`.
    if (node.is_object() && node.contains("children") && node["children"].is_array()) n += countObjects(node["children"]);
  }
  return n;
}

}  // namespace

void countSceneObjects(SceneDesc& desc) {
  const json& doc = desc.doc;
  // Accepts a document of any shape and gives 0 for a wrong one; checkSceneDoc() is what reports
  // it.
  desc.objectCount = doc.is_object() && doc.contains("objects") && doc["objects"].is_array() ? countObjects(doc["objects"]) : 0;
}

void instantiateScene(Scene& scene, const SceneDesc& desc, TemplateLibrary& templates, Camera& camera) {
  checkSceneDoc(desc);
  configureCamera(desc, camera);
  const json& doc = desc.doc;
  if (!doc.contains("objects")) return;
  Builder builder(scene, templates, desc.file);
  buildAllOrNothing(scene, builder, [&]() -> GameObject* {
    for (const json& node : doc["objects"]) builder.build(node, nullptr);
    return nullptr;
  });
}

GameObject* instantiateTemplate(Scene& scene, const ObjectTemplate& tmpl, TemplateLibrary& templates, Vec3 position,
                                Quat rotation) {
  Builder builder(scene, templates, tmpl.file);
  // tmpl.name has no '@', so "templates/crate" becomes {"use": "@templates/crate"}. The build then
  // goes through buildUse(), which sets up the base for paths inside the template.
  json use = {{"use", "@" + tmpl.name}};
  return buildAllOrNothing(scene, builder, [&] {
    GameObject* o = builder.build(use, nullptr);
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    return o;
  });
}

struct SceneBuild::Impl {
  // The file name is read through the member `desc` because `d` is already moved from. `desc` has
  // to stay declared before `builder` for this to work.
  Impl(Scene& s, std::shared_ptr<const SceneDesc> d, TemplateLibrary& templates)
      : scene(s), desc(std::move(d)), builder(s, templates, desc->file) {}

  // Drops everything made so far without running hooks (the batch must be open).
  void discard() {
    scene.discardBatch(builder.created());
    if (GameObject* h = holder.get()) scene.destroy(h);
    over = true;
  }

  Scene& scene;
  std::shared_ptr<const SceneDesc> desc;
  Builder builder;
  Ref<GameObject> holder;             // switched off, kept across changes; the objects grow under it
  std::vector<PendingNode> queue;     // next object last
  std::vector<Component*> waiting;    // the held batch
  size_t total = 0, done = 0;
  bool over = false;                  // finished or discarded
};

SceneBuild::SceneBuild(Scene& scene, std::shared_ptr<const SceneDesc> desc, TemplateLibrary& templates)
    : impl_(std::make_unique<Impl>(scene, std::move(desc), templates)) {
  const SceneDesc& d = *impl_->desc;
  checkSceneDoc(d);
  Camera scratch;  // the camera block is checked now, applied when the scene switches
  configureCamera(d, scratch);
  GameObject* holder = scene.createObject("(loading " + d.name + ")");
  holder->setActive(false);
  scene.keepAcrossLoad(holder);
  impl_->holder = holder;
  // The builder keeps this address, which stays valid because Impl lives on the heap and does not
  // move with the SceneBuild.
  impl_->builder.buildInSlices(&impl_->queue);
  // Leaves the queue empty and the total 0, so built() is true and fraction() is 1 at once;
  // finish() must still run to set the camera and remove the holder.
  if (!d.doc.contains("objects")) return;
  const json& roots = d.doc["objects"];
  impl_->total = d.objectCount ? d.objectCount : countObjects(roots);
  // The roots wait in groups under the holder: leaving a parent searches its list of children,
  // which for thousands of roots under one parent would take the switch milliseconds.
  constexpr size_t kGroup = 32;
  std::vector<Ref<GameObject>> groups;
  for (size_t i = 0; i < roots.size(); i += kGroup) groups.push_back(scene.createObject("(part)", &holder->transform()));
  // The last root goes in first, so root 0 is taken first. Of 70 roots, number 0 to 31 hang under
  // group 0 and 64 to 69 under group 2. The empty parent path keeps the holder and groups out of
  // error messages.
  for (size_t i = roots.size(); i-- > 0;) impl_->queue.push_back({&roots[i], groups[i / kGroup], ""});
}

SceneBuild::~SceneBuild() {
  Impl& b = *impl_;
  // Without its holder the objects went with a cleared scene; nothing is left to drop.
  if (b.over || !b.holder) return;
  try {
    // The batch is held between steps and discard() needs it open. If the scene answers with a
    // logic_error, the holder is destroyed instead.
    b.scene.resumeBatch(std::move(b.waiting));
    b.discard();
  } catch (const std::logic_error&) {
    b.scene.destroy(b.holder.get());
  }
}

bool SceneBuild::built() const { return impl_->queue.empty(); }

float SceneBuild::fraction() const {
  return impl_->total ? static_cast<float>(impl_->done) / static_cast<float>(impl_->total) : 1.0f;
}

// Builds queued objects until the budget is spent and returns true when none are left. The batch
// is open only during the call; between calls its components wait in `waiting`. After a failure
// the build is over and further calls throw.
bool SceneBuild::step(std::chrono::steady_clock::duration budget) {
  Impl& b = *impl_;
  if (b.over || !b.holder) throw SceneError(b.desc->file + ": the scene being built was cleared away");
  auto until = std::chrono::steady_clock::now() + budget;
  b.scene.resumeBatch(std::move(b.waiting));
  try {
    while (!b.queue.empty()) {
      PendingNode next = std::move(b.queue.back());
      b.queue.pop_back();
      b.builder.build(next);
      ++b.done;
      // Tested after each object, so a step always makes progress, even with a zero budget. A
      // large template counts as one object and can take the step past its budget.
      if (std::chrono::steady_clock::now() >= until) break;
    }
  } catch (...) {
    b.discard();
    throw;
  }
  b.waiting = b.scene.holdBatch();
  return b.queue.empty();
}

void SceneBuild::finish(Camera& camera) {
  Impl& b = *impl_;
  if (b.over || !b.holder) throw SceneError(b.desc->file + ": the scene being built was cleared away");
  while (!b.queue.empty()) step(std::chrono::hours(1));
  b.scene.resumeBatch(std::move(b.waiting));
  try {
    configureCamera(*b.desc, camera);
    // Copies of the child lists, since setParent() removes entries from the originals while the
    // loops run.
    std::vector<Transform*> groups = b.holder->transform().children();
    for (Transform* group : groups) {
      std::vector<Transform*> roots = group->children();
      for (Transform* root : roots) root->setParent(nullptr, false);
    }
    // Must follow the move: findFromRoot() indexes only objects without a parent, so under the
    // holder none of the scene's roots would be found.
    b.builder.resolve();
  } catch (...) {
    b.discard();
    throw;
  }
  b.scene.destroy(b.holder.get());
  // Marked before endBatch(), so that if it throws, the destructor leaves the finished objects
  // alone.
  b.over = true;
  b.scene.endBatch();
}

}  // namespace rw
