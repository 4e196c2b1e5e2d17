#include "platform/anim/animation.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/core/scene.hpp"

namespace rw {

void Animation::add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void Animation::remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  // Mid-update the list is being walked by index: leave a hole and close it afterwards.
  if (updating_) *it = nullptr;
  else animators_.erase(it);
}

size_t Animation::liveCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void Animation::update(float deltaTime, float unscaled) {
  updating_ = true;
  size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    // Only a culling animator pays for the visibility test.
    bool onScreen = a->cullingMode() == CullingMode::AlwaysAnimate || visible(a->gameObject());
    Scene::guard(*a, "animation", [&] { a->advance(deltaTime, unscaled, onScreen); });
  }
  updating_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace rw
