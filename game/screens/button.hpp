#pragma once
// The in-level button panel. For now: the pause flag and its lookups, read by the handles,
// cutters, props and bombs that stop while the level is paused this way.
#include "game/state/instance_lookup.hpp"
#include "platform/core/behaviour.hpp"

namespace rw::game {

class Button : public Behaviour {
 public:
  static Button* Instance() { return instance.get(); }
  static bool paused() { return pausedBy(instance); }

  bool Value() const { return value1; }
  void setValue(bool on) { value1 = on; }

 private:
  bool value1 = false;
  static inline InstanceLookup<Button> instance;
};

// The second panel form keeps a flag of its own and finds the scene's Button through a cache
// of its own; nothing outside it reads either.
class Button2 : public Behaviour {
 public:
  static Button* Instance() { return instance.get(); }
  bool Value() const { return value1; }
  void setValue(bool on) { value1 = on; }

 private:
  bool value1 = false;
  static inline InstanceLookup<Button> instance;
};

}  // namespace rw::game
