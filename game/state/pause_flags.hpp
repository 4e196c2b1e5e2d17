#pragma once
// The two pause flags of a level and the `Instance` lookups through which gameplay reads them.
// `Button.Value` belongs to the full button panel, whose pause also stops time;
// `UIController.Value` to the in-level controls, whose pause leaves time running. The handles,
// cutters, props and bombs read one of them at the start of a routine and skip its work while
// the flag is set. A new scene has new controllers, whose flags start false.
#include <cstdint>

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rw {
class Scene;
}

namespace rw::game {

// Which flag a behaviour obeys.
enum class PauseFlag : uint8_t {
  none,          // reads no flag
  button,        // Button.Value
  uiController,  // UIController.Value
};

// A level controller that holds a pause flag: `Button` holds Button.Value and `UIController`
// UIController.Value. The reduced panels keep a flag of their own (PauseFlag::none) that no
// lookup finds.
class PauseFlagHolder : public Behaviour {
 public:
  explicit PauseFlagHolder(PauseFlag held) : held_(held) {}

  bool Value() const { return value_; }
  void setValue(bool on) { value_ = on; }
  PauseFlag held() const { return held_; }

 private:
  PauseFlag held_;
  bool value_ = false;
};

// An `Instance` lookup: the cached holder of a flag, found again among the scene's active
// objects once the cache is empty or its object is being destroyed (as at every scene change).
// Every lookup the game keeps is a static; resetAll() empties them all (for tests).
class PauseFlagLookup {
 public:
  explicit PauseFlagLookup(PauseFlag flag);
  PauseFlagLookup(const PauseFlagLookup&) = delete;
  PauseFlagLookup& operator=(const PauseFlagLookup&) = delete;

  // nullptr when the scene holds none.
  PauseFlagHolder* find(const Scene& scene);
  void reset() { cache_.reset(); }
  static void resetAll();

 private:
  PauseFlag flag_;
  Ref<PauseFlagHolder> cache_;
  PauseFlagLookup* next_;  // every lookup made, for resetAll
};

// Button.Instance and UIController.Instance.
PauseFlagLookup& pauseFlagLookup(PauseFlag flag);

// True while the scene's holder of `flag` has it set; PauseFlag::none, or no holder in the
// scene, reads as not paused.
bool isPaused(const Scene& scene, PauseFlag flag);

}  // namespace rw::game
