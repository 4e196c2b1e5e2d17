/*
 * Owns the scene's objects and moves their components through attach, creation and removal. New
 * components are attached at once, or together when the outermost batch closes; their behaviours
 * wait in a joining list. destroy only marks and queues; flush does the removing later, then lets
 * the waiting behaviours into the list that is run each frame. Several lists hold raw pointers, so
 * flush takes removed behaviours out of them before their memory goes.
 */
#include "platform/core/scene.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <unordered_set>

#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {

Scene::~Scene() { clearAll(); }

GameObject* Scene::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) o->transform().setParent(parent, false);
  o->refreshLive();
  return o;
}

void Scene::collect(GameObject* object, std::vector<GameObject*>& out) const {
  out.push_back(object);
  for (Transform* child : object->transform().children()) collect(&child->gameObject(), out);
}

// Marks the whole subtree now, so find and the tag searches skip it for the rest of the frame, but
// queues only its top. Destroying a child and then its parent queues both; destroyNow sorts out
// the overlap.
void Scene::destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  std::vector<GameObject*> subtree;
  collect(object, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  destroyQueue_.push_back(object);
}

void Scene::destroy(Component* component) {
  if (!component || component->removalPending_) return;
  component->removalPending_ = true;
  removeQueue_.push_back(component);
}

void Scene::keepAcrossLoad(GameObject* object) {
  if (!object) return;
  kept_.insert(&object->transform().root()->gameObject());
}

bool Scene::isKept(const GameObject* object) const {
  auto* root = &const_cast<GameObject*>(object)->transform().root()->gameObject();
  return kept_.count(root) > 0;
}

GameObject* Scene::find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    GameObject* o = findByPath(name);
    return o && o->activeInHierarchy() && !o->destroyPending() ? o : nullptr;
  }
  for (const auto& o : objects_)
    if (o->name() == name && !o->destroyPending() && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag() == tag && !o->destroyPending() && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

GameObject* Scene::findWithTagFirst(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag() == tag && !o->destroyPending() && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// Only the first root with the leading name is searched: given two roots called A, the path A/B
// yields null if B is under the second.
GameObject* Scene::findByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_)
    if (!o->transform().parent() && o->name() == head && !o->destroyPending()) {
      if (slash == std::string_view::npos) return o.get();
      Transform* t = o->transform().findPath(path.substr(slash + 1));
      return t ? &t->gameObject() : nullptr;
    }
  return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

void Scene::beginBatch() { ++batchDepth_; }

// Closing an inner batch only lowers the depth: 2 becomes 1 and nothing is attached. At 0 the list
// is moved out first, and since the depth is already 0, a component added by a hook below is
// attached directly instead of joining the list being walked.
void Scene::endBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<Component*> pending = std::move(batchPending_);
  batchPending_.clear();
  for (Component* c : pending) attach(c);
  // Activate roots first; refreshLive walks down to the children.
  std::vector<GameObject*> owners;
  std::unordered_set<GameObject*> seen;
  for (Component* c : pending)
    if (seen.insert(&c->gameObject()).second) owners.push_back(&c->gameObject());
  // Objects whose parent is also in the batch are left to that parent in this pass; the next one
  // covers every owner again.
  for (GameObject* o : owners)
    if (!o->transform().parent() || seen.count(&o->transform().parent()->gameObject()) == 0) o->refreshLive();
  for (GameObject* o : owners) o->refreshLive();
}

// Use in place of endBatch, since it lowers the depth too. Waiting components and links from
// surviving parents are dropped before the objects are freed, or they would dangle.
void Scene::discardBatch(const std::vector<GameObject*>& objects) {
  std::unordered_set<GameObject*> doomed(objects.begin(), objects.end());
  std::erase_if(batchPending_, [&](Component* c) { return doomed.count(&c->gameObject()) > 0; });
  for (GameObject* o : objects)
    if (Transform* p = o->transform().parent(); p && !doomed.count(&p->gameObject()))
      std::erase(const_cast<std::vector<Transform*>&>(p->children()), &o->transform());
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) > 0; });
  if (--batchDepth_ < 0) batchDepth_ = 0;
}

std::vector<Component*> Scene::holdBatch() {
  if (batchDepth_ != 1) throw std::logic_error("holdBatch: only an outermost open batch can be held");
  batchDepth_ = 0;
  return std::exchange(batchPending_, {});
}

void Scene::resumeBatch(std::vector<Component*> waiting) {
  if (batchDepth_ != 0) throw std::logic_error("resumeBatch: another batch is open");
  batchDepth_ = 1;
  batchPending_ = std::move(waiting);
}

void Scene::attach(Component* c) {
  guard(*c, "attach", [c] { c->onAttach(); });
  // Not added to behaviours_ directly, because the frame that led here may be iterating over it.
  if (auto* b = dynamic_cast<Behaviour*>(c)) joining_.push_back(b);
}

void Scene::componentAdded(Component* c) {
  if (batchDepth_ > 0) {
    batchPending_.push_back(c);
    return;
  }
  attach(c);
  GameObject& o = c->gameObject();
  // On an object already created, the new behaviour gets its onCreate here. The flag goes up
  // before the call, so a hook that throws isn't retried here.
  if (o.created_) {
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->created_) {
      b->created_ = true;
      guard(*b, "onCreate", [b] { b->onCreate(); });
    }
    c->updateLive();
  } else {
    o.refreshLive();
  }
}

// Runs the leaving hooks but frees nothing. The caller must run dropLeaving before it frees the
// component, or behaviours_ and joining_ keep a dangling pointer.
void Scene::componentRemoving(Component* c) {
  c->removalPending_ = true;
  c->updateLive();
  c->onDetach();
  if (auto* b = dynamic_cast<Behaviour*>(c)) leaving_.insert(b);
}

// One pass over the behaviour lists for everything removed since the last: a scene change
// removes thousands at once.
void Scene::dropLeaving() {
  if (leaving_.empty()) return;
  const auto gone = [&](Behaviour* b) { return leaving_.count(b) > 0; };
  std::erase_if(behaviours_, gone);
  std::erase_if(joining_, gone);
  leaving_.clear();
}

void Scene::destroyNow(const std::vector<GameObject*>& roots) {
  // A queued object may have gone already with an ancestor destroyed before it.
  std::unordered_set<const GameObject*> live;
  // Queued pointers may already be freed, so they are looked up by address and dereferenced only
  // when found.
  for (const auto& o : objects_) live.insert(o.get());
  std::unordered_set<GameObject*> doomed;
  std::vector<GameObject*> subtree;
  for (GameObject* root : roots) {
    if (!live.count(root) || doomed.count(root)) continue;
    subtree.clear();
    collect(root, subtree);
    // Children first, so a parent's onDestroy still finds nothing dangling below it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
      GameObject* o = *it;
      if (!doomed.insert(o).second) continue;
      o->destroyPending_ = true;
      for (auto& c : o->components_) componentRemoving(c.get());
    }
  }
  std::unordered_set<Transform*> parents;
  for (GameObject* o : doomed)
    if (Transform* p = o->transform().parent(); p && !doomed.count(&p->gameObject())) parents.insert(p);
  for (Transform* p : parents)
    std::erase_if(const_cast<std::vector<Transform*>&>(p->children()),
                  [&](Transform* t) { return doomed.count(&t->gameObject()) > 0; });
  // A new object could reuse a freed address and would otherwise count as kept.
  for (GameObject* o : doomed) kept_.erase(o);
  dropLeaving();
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) > 0; });
}

// At most eight rounds, so hooks that keep destroying things can't stall the frame; anything still
// queued waits for the next flush.
void Scene::flush() {
  // Removals and destroys may queue more of each (an onDestroy that destroys another object).
  for (int round = 0; round < 8 && (!removeQueue_.empty() || !destroyQueue_.empty()); ++round) {
    auto removals = std::move(removeQueue_);
    removeQueue_.clear();
    std::erase_if(removals, [](Component* c) { return c->gameObject().destroyPending_; });  // go with their objects
    for (Component* c : removals) componentRemoving(c);
    dropLeaving();
    for (Component* c : removals)
      std::erase_if(c->gameObject().components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    auto destroys = std::move(destroyQueue_);
    destroyQueue_.clear();
    if (!destroys.empty()) destroyNow(destroys);
  }
  // Done last, so a behaviour removed above before it joined doesn't get in.
  for (Behaviour* b : joining_) behaviours_.push_back(b);
  joining_.clear();
}

void Scene::clearUnkept() {
  for (GameObject* root : roots())
    if (!kept_.count(root)) destroy(root);
  flush();
}

// Forgetting the kept set first lets every root go. flush runs the removal hooks; the clears
// afterwards take whatever those hooks created or left queued.
void Scene::clearAll() {
  kept_.clear();
  for (GameObject* root : roots()) destroy(root);
  flush();
  objects_.clear();
  behaviours_.clear();
  joining_.clear();
}

void Scene::guard(Component& component, const char* hook, const std::function<void()>& call) {
  try {
    call();
  } catch (const EmptyRefError& e) {
    // Lists all empty reference fields, not just the one that was used, since the exception
    // doesn't say which: with a and b empty the log ends in (empty reference field 'a', 'b').
    std::string fields;
    if (const TypeInfo* t = component.typeInfo())
      for (const FieldInfo& f : t->fields)
        if (f.isEmptyRef && f.isEmptyRef(component)) fields += (fields.empty() ? "'" : ", '") + f.name + "'";
    log::error("object '" + component.gameObject().path() + "': " + std::string(component.typeName()) + " " + hook +
               ": " + e.what() + (fields.empty() ? std::string() : " (empty reference field " + fields + ")"));
  } catch (const std::exception& e) {
    log::error("object '" + component.gameObject().path() + "': " + std::string(component.typeName()) + " " + hook +
               ": " + e.what());
  }
}

}  // namespace rw
