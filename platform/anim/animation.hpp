#pragma once
// Runs the live animation controllers (animator.hpp) once per frame, after the behaviours'
// update calls. An animator joins when it becomes active and enabled and leaves when it stops
// being so; animators that join during an update start moving in the next one.
#include <functional>
#include <vector>

namespace rw {

class Animator;
class GameObject;

class Animation {
 public:
  // The frame's scaled and unscaled times; each animator advances by the one its update mode
  // uses.
  void update(float deltaTime, float unscaledDeltaTime);

  // Tells the culling modes whether an object is on screen. The render layer sets it (from its
  // renderers' bounds); until then, and with an empty function, every object counts as visible.
  void setVisibilityTest(std::function<bool(const GameObject&)> test) { visible_ = std::move(test); }
  bool visible(const GameObject& object) const { return !visible_ || visible_(object); }

  size_t liveCount() const;

  // Animator side.
  void add(Animator* animator);
  void remove(Animator* animator);

 private:
  std::vector<Animator*> animators_;  // nullptr: removed during an update, compacted after it
  std::function<bool(const GameObject&)> visible_;
  bool updating_ = false;
};

}  // namespace rw
