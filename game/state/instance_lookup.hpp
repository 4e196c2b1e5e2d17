#pragma once
// The `Instance` lookup of the level controllers: the cached object of class T, found again
// among the loaded scene's active objects once the cache is empty (its object was destroyed,
// as at every scene change). Empty when the scene has none.
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/loop/engine.hpp"

namespace rw::game {

template <class T>
class InstanceLookup {
 public:
  T* get() {
    if (T* cached = cache_.get(); cached && !cached->gameObject().destroyPending()) return cached;
    cache_ = Engine::exists() ? engine().scene().template findObjectOfType<T>() : nullptr;
    return cache_.get();
  }
  void reset() { cache_.reset(); }

 private:
  Ref<T> cache_;
};

// A pause flag read through a lookup; no controller in the scene reads as not paused.
template <class T>
bool pausedBy(InstanceLookup<T>& lookup) {
  T* controller = lookup.get();
  return controller && controller->Value();
}

}  // namespace rw::game
