#pragma once
// The subsystems a scene's components work with (the 2D and 3D worlds, the renderer, the UI,
// audio, the clock ...), found by their type. The program that runs the scene provides them;
// a component asks its own scene for its world, so no subsystem reaches for a process-wide
// object, and a scene run without one of them (a tool, a test) simply finds none.
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rw {

class Services {
 public:
  // Makes `service` the one T of this scene (nullptr withdraws it).
  template <class T>
  void provide(T* service) {
    for (auto& [key, p] : entries_)
      if (key == keyOf<T>()) {
        p = service;
        return;
      }
    entries_.emplace_back(keyOf<T>(), service);
  }

  // The T provided, or nullptr.
  template <class T>
  T* find() const {
    for (const auto& [key, p] : entries_)
      if (key == keyOf<T>()) return static_cast<T*>(p);
    return nullptr;
  }

  // The T provided; std::logic_error when there is none (a subsystem used outside an engine).
  template <class T>
  T& get() const {
    if (T* t = find<T>()) return *t;
    throw std::logic_error("no such subsystem for this scene");
  }

  void clear() { entries_.clear(); }

 private:
  // Keyed by the pointer type, which needs no complete T: the ground names its users'
  // subsystems only by forward declarations.
  template <class T>
  static std::type_index keyOf() {
    return typeid(T*);
  }
  std::vector<std::pair<std::type_index, void*>> entries_;
};

}  // namespace rw
