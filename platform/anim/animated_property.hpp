#pragma once
// Reading and writing the properties an animation track drives, on one object. Position,
// scale and rotation are the transform's local values (rotation as Euler degrees); "active" is
// the object's own flag; "alpha" is a colour's alpha, provided by whichever subsystem owns the
// coloured component (a UI image or text, a sprite) through an AlphaHook, so that the
// animation layer depends on none of them.
#include <functional>
#include <optional>

#include "platform/anim/anim_state.hpp"

namespace rw {

class GameObject;

struct AlphaHook {
  // The alpha of the object's coloured component, or nullopt when it has none of this kind.
  std::function<std::optional<float>(const GameObject&)> get;
  // Sets it; false when the object has no component of this kind.
  std::function<bool(GameObject&, float)> set;
};

// Adds a hook; hooks are asked in the order they were added, and the first that knows the
// object answers. Register once, at type registration time.
void addAlphaHook(AlphaHook hook);

// The property's current value (a number or bool in x); nullopt when the object has nothing
// to carry it (alpha on an object no hook knows).
std::optional<Vec3> readAnimProperty(const GameObject& object, AnimProperty property);
// False when the object has nothing to carry the property.
bool writeAnimProperty(GameObject& object, AnimProperty property, Vec3 value);

}  // namespace rw
