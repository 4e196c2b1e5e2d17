#pragma once
// The live objects of the game: the loaded scene's objects plus the ones kept across scene
// changes. Owns every GameObject; applies queued destroys and removals at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/services.hpp"

namespace rw {

class Behaviour;

class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Creates an object at once (its components get onCreate when it is active).
  GameObject* createObject(std::string name, Transform* parent = nullptr);

  // Queued: applied at the end of the frame, children included.
  void destroy(GameObject* object);
  void destroy(Component* component);

  // Kept across the next scene changes (the object and its children).
  void keepAcrossLoad(GameObject* object);
  bool isKept(const GameObject* object) const;

  // Searches among objects that are active in the hierarchy (and not being destroyed).
  GameObject* find(std::string_view name) const;  // by name, or by "Parent/Child" path
  std::vector<GameObject*> findWithTag(std::string_view tag) const;
  GameObject* findWithTagFirst(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  // By path from the root ("Canvas/Pause"), active or not.
  GameObject* findByPath(std::string_view path) const;

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // The subsystems this scene's components use, as the engine that runs it provides them.
  Services& services() { return services_; }
  std::vector<GameObject*> roots() const;

  // While a batch is open, added components wait; closing it attaches them and then activates
  // the objects, so that scene references are resolved before any onCreate runs.
  void beginBatch();
  void endBatch();
  // Drops objects built in an open batch that failed, without running any hook.
  void discardBatch(const std::vector<GameObject*>& objects);
  bool batching() const { return batchDepth_ > 0; }
  // A batch kept open across frames (a scene built a slice per frame): holdBatch closes the
  // open batch without attaching anything and hands back the components still waiting, so the
  // frames in between go on as usual; resumeBatch opens a batch with them waiting again. Only
  // for a batch that is not nested in another (std::logic_error otherwise).
  std::vector<Component*> holdBatch();
  void resumeBatch(std::vector<Component*> waiting);

  // The behaviours to call this frame, in creation order. Behaviours added during a frame join
  // at its end.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  // End of frame: queued removals and destroys, and new behaviours join the lists.
  void flush();
  // Destroys every object not kept (a scene change); the kept ones stay.
  void clearUnkept();
  void clearAll();

  // Error guard used around each behaviour hook: exceptions are logged with object and
  // component, and the frame goes on.
  static void guard(Component& component, const char* hook, const std::function<void()>& call);

  // Internal, used by GameObject.
  void componentAdded(Component* component);
  void componentRemoving(Component* component);

 private:
  void attach(Component* component);
  // Destroys the queued objects (those still there) with their subtrees, in one pass.
  void destroyNow(const std::vector<GameObject*>& roots);
  void dropLeaving();
  void collect(GameObject* object, std::vector<GameObject*>& out) const;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> joining_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> removeQueue_;
  std::vector<Component*> batchPending_;
  std::unordered_set<GameObject*> kept_;
  std::unordered_set<Behaviour*> leaving_;  // removed, still in the behaviour lists until dropLeaving
  int batchDepth_ = 0;
  Services services_;
};

template <class T>
T* Scene::findObjectOfType() const {
  for (const auto& o : objects_)
    if (!o->destroyPending() && o->activeInHierarchy())
      if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::findObjectsOfType() const {
  std::vector<T*> out;
  for (const auto& o : objects_)
    if (!o->destroyPending() && o->activeInHierarchy())
      for (T* t : o->getComponents<T>()) out.push_back(t);
  return out;
}

}  // namespace rw
