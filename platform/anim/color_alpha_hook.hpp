#pragma once
// The alpha hook for any component type with a public `color`: animators fade it through the
// colour's alpha. Subsystems register one per coloured type.
#include "platform/anim/animated_property.hpp"
#include "platform/core/game_object.hpp"

namespace rw {

template <class T>
AlphaHook colorAlphaHook() {
  return {[](const GameObject& o) -> std::optional<float> {
            if (auto* c = o.getComponent<T>()) return c->color.a;
            return std::nullopt;
          },
          [](GameObject& o, float alpha) {
            auto* c = o.getComponent<T>();
            if (c) c->color.a = alpha;
            return c != nullptr;
          }};
}

}  // namespace rw
