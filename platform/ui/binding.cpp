/*
 * Resolves a button's target, component and operation anew on each click, by name, and stops with
 * a logged error at the first one missing.
 */
#include "platform/ui/binding.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

namespace rw {

Component* componentNamed(const GameObject& object, std::string_view type) {
  for (const auto& c : object.components())
    if (!c->removalPending() && c->typeName() == type) return c.get();
  return nullptr;
}

void OpBinding::invoke(const GameObject& source) const {
  std::string where = "button '" + source.path() + "': onClick " + type + "." + op + ": ";
  GameObject* o = target.get();
  if (!o || o->destroyPending()) {
    log::error(where + "the target object is gone");
    return;
  }
  Component* c = componentNamed(*o, type);
  const OpInfo* info = c && c->typeInfo() ? c->typeInfo()->op(op) : nullptr;
  // Also reached when the component itself is missing, since the lookup above then yields null;
  // past here both pointers are valid.
  if (!info) {
    log::error(where + "object '" + o->path() + "' no longer has that component");
    return;
  }
  Scene::guard(*c, "onClick", [&] { info->call(*c, arg); });
}

}  // namespace rw
