/*
 * Gives tracks one Vec3 form for unlike properties, with single numbers and the active flag
 * carried in x. Transform values and the flag are handled directly, while alpha goes through the
 * shared hook list, which has to be filled before alpha can be read or written.
 */
#include "platform/anim/animated_property.hpp"

#include <vector>

#include "platform/core/game_object.hpp"

namespace rw {

namespace {

// Built on first use, so a hook can be added even during another file's static initialisation.
std::vector<AlphaHook>& alphaHooks() {
  static std::vector<AlphaHook> hooks;
  return hooks;
}

}  // namespace

void addAlphaHook(AlphaHook hook) { alphaHooks().push_back(std::move(hook)); }

std::optional<Vec3> readAnimProperty(const GameObject& object, AnimProperty property) {
  const Transform& t = object.transform();
  switch (property) {
    case AnimProperty::Position: return t.localPosition();
    case AnimProperty::Scale: return t.localScale();
    case AnimProperty::Rotation: return t.localRotation().toEuler();
    case AnimProperty::Active: return Vec3{object.activeSelf() ? 1.0f : 0.0f, 0, 0};
    case AnimProperty::Alpha:
      for (const AlphaHook& hook : alphaHooks())
        if (auto a = hook.get(object)) return Vec3{*a, 0, 0};
      return std::nullopt;
  }
  return std::nullopt;
}

bool writeAnimProperty(GameObject& object, AnimProperty property, Vec3 value) {
  Transform& t = object.transform();
  switch (property) {
    case AnimProperty::Position: t.setLocalPosition(value); return true;
    case AnimProperty::Scale: t.setLocalScale(value); return true;
    case AnimProperty::Rotation: t.setLocalRotation(Quat::fromEuler(value)); return true;
    case AnimProperty::Active: {
      bool on = value.x >= 0.5f;
      if (object.activeSelf() != on) object.setActive(on);
      return true;
    }
    case AnimProperty::Alpha:
      // A hook that returns false passes the object on to the next. The clamp is needed because a
      // Back ease can carry alpha to about 1.1.
      for (const AlphaHook& hook : alphaHooks())
        if (hook.set(object, clamp01(value.x))) return true;
      return false;
  }
  return false;
}

}  // namespace rw
