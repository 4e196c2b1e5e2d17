/*
 * Turns a parsed scene description into live objects, either in one call or a slice at a time.
 * Both ways check the document and its camera block first, then feed the JSON nodes to an
 * ObjectBuilder inside a scene batch, and resolve references only after the whole tree has been
 * built. The sliced build grows its objects under a switched-off holder; finish() drains whatever
 * step() has left in the queue, then moves the roots to the top level. A failure while building
 * discards what was made and rethrows.
 */
#include "platform/core/field_codec.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/object_builder.hpp"
#include "platform/scene/scene_file.hpp"

namespace rw {

using nlohmann::json;

namespace {

// Builds inside a batch; on failure discards everything built.
template <class F>
GameObject* buildAllOrNothing(Scene& scene, ObjectBuilder& builder, F&& body) {
  scene.beginBatch();
  try {
    GameObject* root = body();
    // Resolving comes before endBatch(), so a reference that cannot be resolved still reaches the
    // catch and undoes the whole batch.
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
  // "scene" may be left out. `doc` is const, and operator[] on an absent key of a const json is
  // undefined behaviour, so contains() has to come first.
  if (doc.contains("scene") && (!doc["scene"].is_string() || doc["scene"].get<std::string>() != desc.name))
    throw SceneError(desc.file + ": \"scene\" must be the file's name, \"" + desc.name + "\"");
  if (doc.contains("objects") && !doc["objects"].is_array()) throw SceneError(desc.file + ": \"objects\" must be an array");
}

void configureCamera(const SceneDesc& desc, Camera& camera) {
  try {
    camera.configure(desc.doc.contains("camera") ? desc.doc["camera"] : json());
  } catch (const FieldError& e) {
    throw SceneError(desc.file + ": camera: " + e.message);
  } catch (const json::exception& e) {
    throw SceneError(desc.file + ": camera: " + e.what());
  }
}

// Objects a slice-by-slice build makes: each object of the file, with its children.
size_t countObjects(const json& nodes) {
  size_t n = 0;
  for (const json& node : nodes) {
    ++n;
    // A root with two childless children counts as 3. A node of the wrong shape still counts as
    // one.
    if (node.is_object() && node.contains("children") && node["children"].is_array()) n += countObjects(node["children"]);
  }
  return n;
}

}  // namespace

void countSceneObjects(SceneDesc& desc) {
  const json& doc = desc.doc;
  desc.objectCount = doc.is_object() && doc.contains("objects") && doc["objects"].is_array() ? countObjects(doc["objects"]) : 0;
}

void instantiateScene(Scene& scene, const SceneDesc& desc, TemplateLibrary& templates, Camera& camera) {
  checkSceneDoc(desc);
  // Done ahead of the early return, so a file without "objects" still sets the camera.
  configureCamera(desc, camera);
  const json& doc = desc.doc;
  if (!doc.contains("objects")) return;
  ObjectBuilder builder(scene, templates, desc.file);
  buildAllOrNothing(scene, builder, [&]() -> GameObject* {
    for (const json& node : doc["objects"]) builder.build(node, nullptr);
    return nullptr;
  });
}

GameObject* instantiateTemplate(Scene& scene, const ObjectTemplate& tmpl, TemplateLibrary& templates, Vec3 position,
                                Quat rotation) {
  ObjectBuilder builder(scene, templates, tmpl.file);
  // A one-key node, as a scene file would write it, sends a spawned template through the same path
  // as a placed one.
  json use = {{"use", "@" + tmpl.name}};
  return buildAllOrNothing(scene, builder, [&] {
    GameObject* o = builder.build(use, nullptr);
    // Set after the build, so these values replace the placement written in the template.
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    return o;
  });
}

struct SceneBuild::Impl {
  // `d` has been moved from by the time `builder` is made, so the file name comes from the member
  // `desc`. This relies on `desc` being declared before `builder`.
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
  ObjectBuilder builder;
  Ref<GameObject> holder;             // switched off, kept across changes; the objects grow under it
  // The entries point into the document owned by `desc`, which therefore has to live as long as
  // the queue.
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
  impl_->builder.buildInSlices(&impl_->queue);
  if (!d.doc.contains("objects")) return;
  const json& roots = d.doc["objects"];
  impl_->total = d.objectCount ? d.objectCount : countObjects(roots);
  // The roots wait in groups under the holder: leaving a parent searches its list of children,
  // which for thousands of roots under one parent would take the switch milliseconds.
  constexpr size_t kGroup = 32;
  std::vector<Ref<GameObject>> groups;
  for (size_t i = 0; i < roots.size(); i += kGroup) groups.push_back(scene.createObject("(part)", &holder->transform()));
  // Pushed backwards so that root 0 ends up last and is taken first. With 70 roots there are 3
  // groups, and root 69 goes to group 69 / 32 = 2.
  for (size_t i = roots.size(); i-- > 0;) impl_->queue.push_back({&roots[i], groups[i / kGroup], ""});
}

SceneBuild::~SceneBuild() {
  Impl& b = *impl_;
  // Without its holder the objects went with a cleared scene; nothing is left to drop.
  if (b.over || !b.holder) return;
  try {
    // discard() needs an open batch, so the held one is resumed first.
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

bool SceneBuild::step(const Slice& slice) {
  Impl& b = *impl_;
  if (b.over || !b.holder) throw SceneError(b.desc->file + ": the scene being built was cleared away");
  auto until = std::chrono::steady_clock::now() + slice.budget;
  size_t built = 0;
  b.scene.resumeBatch(std::move(b.waiting));
  try {
    while (!b.queue.empty()) {
      PendingNode next = std::move(b.queue.back());
      b.queue.pop_back();
      b.builder.build(next);
      ++b.done;
      // Checked after the build, so a step makes at least one object even with a zero budget.
      if (++built >= slice.maxObjects || std::chrono::steady_clock::now() >= until) break;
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
  while (!b.queue.empty()) step(Slice{});
  b.scene.resumeBatch(std::move(b.waiting));
  try {
    configureCamera(*b.desc, camera);
    // Both child lists are copied, because setParent() changes the originals during the loop.
    std::vector<Transform*> groups = b.holder->transform().children();
    for (Transform* group : groups) {
      std::vector<Transform*> roots = group->children();
      for (Transform* root : roots) root->setParent(nullptr, false);
    }
    b.builder.resolve();
  } catch (...) {
    b.discard();
    throw;
  }
  b.scene.destroy(b.holder.get());
  // Set before endBatch(), so the destructor will not try to discard a finished build if that call
  // throws.
  b.over = true;
  b.scene.endBatch();
}

}  // namespace rw
