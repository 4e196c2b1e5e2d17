#pragma once
// Handles to things that can be destroyed. A Ref is a slot index plus a generation: when its
// target is destroyed the slot's generation moves on and every Ref to it compares empty.
// Refs are cheap to copy and safe to keep in a field; raw pointers obtained from a Ref must
// not outlive the call that obtained them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace rw {

struct SlotId {
  uint32_t index = 0;  // 0 is the null slot, so a zero-initialised id is empty
  uint32_t generation = 0;
  bool operator==(const SlotId&) const = default;
};

class Object;

// Process-wide table of live objects (game objects, components, anything a Ref can name).
namespace slots {
SlotId acquire(Object* object);
void release(SlotId id);
Object* resolve(SlotId id);
size_t liveCount();
}  // namespace slots

// Base of everything a Ref can point to. Not copyable: identity is the slot.
class Object {
 public:
  Object() : id_(slots::acquire(this)) {}
  virtual ~Object() { slots::release(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  SlotId slotId() const { return id_; }

 private:
  SlotId id_;
};

// Thrown when code dereferences an empty Ref. The engine catches it around the one behaviour
// call that failed, logs it with the object and component, and goes on with the frame.
class EmptyRefError : public std::runtime_error {
 public:
  explicit EmptyRefError(const std::string& what) : std::runtime_error(what) {}
};

// Thrown when a scene is not set up the way the code needs, though no reference is empty: an
// object without the component it must carry, a step in a routine that cannot run it. Logged
// like any error around the one behaviour call, without the empty-reference hint.
class SetupError : public std::runtime_error {
 public:
  explicit SetupError(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->slotId() : SlotId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or nullptr once it has been destroyed (or was never set).
  T* get() const { return static_cast<T*>(slots::resolve(id_)); }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return get() == nullptr; }
  bool operator==(std::nullptr_t) const { return empty(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { id_ = {}; }
  SlotId slotId() const { return id_; }

 private:
  T& deref() const {
    T* p = get();
    if (!p) throw EmptyRefError("empty reference used");
    return *p;
  }
  SlotId id_;
};

// Downcast of a Ref; empty when the target is not a U.
template <class U, class T>
Ref<U> refCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace rw
