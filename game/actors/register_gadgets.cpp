#include "game/actors/register_gadgets.hpp"

#include "game/actors/bomb.hpp"
#include "game/actors/drag_prop.hpp"
#include "platform/app/platform_field.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/ui/ui_rect.hpp"

namespace rw::game {

namespace {

// A bomb member's fields in its declared order.
void registerBomb(const BombProfile& profile) {
  const BombProfile* row = &profile;
  TypeBuilder<Bomb> type =
      TypeRegistry::instance().add<Bomb>(std::string(profile.name), [row] { return std::make_unique<Bomb>(*row); });
  if (profile.hasBombexp) type.field("bombexp", &Bomb::bombexp);
  type.field("explosion_delay", &Bomb::explosion_delay)
      .field("explosion_rate", &Bomb::explosion_rate)
      .field("explosion_maxsize", &Bomb::explosion_maxsize)
      .field("explosion_speed", &Bomb::explosion_speed)
      .field("current_radius", &Bomb::current_radius)
      .field("bombeffect", &Bomb::bombeffect)
      .field("sound", &Bomb::sound)
      .field("platform", &Bomb::platform)
      .field("bomb1", &Bomb::bomb1)
      .field("explosion", &Bomb::explosion)
      .field("explosion_radius", &Bomb::explosion_radius);
}

// A draggable prop member's fields in its declared order.
void registerDragProp(const DragPropProfile& profile) {
  const DragPropProfile* row = &profile;
  TypeBuilder<DragProp> type = TypeRegistry::instance().add<DragProp>(
      std::string(profile.name), [row] { return std::make_unique<DragProp>(*row); });
  type.field("dist", &DragProp::dist).field("sound", &DragProp::sound);
  if (profile.hasHint) type.field("drag1", &DragProp::drag1);
  if (profile.hasSliderFields) type.field("sliderbase", &DragProp::sliderbase).field("rt", &DragProp::rt);
}

}  // namespace

void registerGadgetTypes() {
  for (const BombProfile& profile : bombProfiles()) registerBomb(profile);
  for (const DragPropProfile& profile : dragPropProfiles()) registerDragProp(profile);
}

}  // namespace rw::game
