#pragma once
// The in-level controls of the canvas form. For now: the pause flag and its lookup, read by
// the behaviours that stop while the level is paused this way.
#include "game/state/instance_lookup.hpp"
#include "platform/core/behaviour.hpp"

namespace rw::game {

class UIController : public Behaviour {
 public:
  // The controller of the loaded scene, or nullptr when the scene has none.
  static UIController* Instance() { return instance.get(); }
  // True while the level is paused through these controls; no controller reads as false.
  static bool paused() { return pausedBy(instance); }

  bool Value() const { return _value; }
  void setValue(bool on) { _value = on; }

  // Set when the controls start and on every pause click; nothing reads it.
  static inline bool isPause = false;

 private:
  bool _value = false;
  static inline InstanceLookup<UIController> instance;
};

}  // namespace rw::game
