/*
 * Registers bombs and draggable props from their profile rows. Each family has a binder that lists
 * the possible scene fields and a check that rejects rows whose settings contradict each other.
 * The bulk registration uses the same single-row functions that are offered to other callers, so
 * both routes pass the same checks.
 */
#include "game/actors/register_gadgets.hpp"

#include "game/actors/bomb.hpp"
#include "game/actors/drag_prop.hpp"
#include "platform/app/platform_field.hpp"
#include "platform/core/member_binder.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/ui/ui_rect.hpp"

namespace rw::game {

namespace {

using BombBinder = MemberBinder<Bomb, BombProfile>;
using DragPropBinder = MemberBinder<DragProp, DragPropProfile>;

BombBinder makeBombFamily() {
  BombBinder family("bomb");
  family.field("bombexp", &Bomb::bombexp)
      .field("explosion_delay", &Bomb::explosion_delay)
      .field("explosion_rate", &Bomb::explosion_rate)
      .field("explosion_maxsize", &Bomb::explosion_maxsize)
      .field("explosion_speed", &Bomb::explosion_speed)
      .field("current_radius", &Bomb::current_radius)
      .field("bombeffect", &Bomb::bombeffect)
      .field("sound", &Bomb::sound)
      .field("platform", &Bomb::platform)
      .field("bomb1", &Bomb::bomb1)
      .field("explosion", &Bomb::explosion)
      .field("explosion_radius", &Bomb::explosion_radius)
      .check([](const BombProfile& row, Problems& problems) {
        // A bomb row must name what it listens to; an empty name is reported here at registration.
        if (row.tapTarget.empty()) problems.push_back("no tap target to listen for");
      });
  return family;
}

void checkDragProp(const DragPropProfile& row, Problems& problems) {
  if (row.hint == DragHint::HideOnDrag && !declares(row, "drag1")) problems.push_back("hiding the hint needs the field 'drag1'");
  // Bounds are compared for vertical props alone: low 3 with high 1 is reported, while equal
  // bounds pass and leave no travel.
  if (row.axis == DragAxis::Vertical && row.bounds.low > row.bounds.high) problems.push_back("its travel runs backwards");
}

DragPropBinder makeDragPropFamily() {
  DragPropBinder family("draggable prop");
  family.field("dist", &DragProp::dist)
      .field("sound", &DragProp::sound)
      .field("drag1", &DragProp::drag1)
      .field("sliderbase", &DragProp::sliderbase)
      .field("rt", &DragProp::rt)
      .check(checkDragProp);
  return family;
}

}  // namespace

// The maker function given as template argument selects the family that checks the row.
void registerBomb(const BombProfile& row) { familyOf<makeBombFamily>().add(row); }

void registerDragProp(const DragPropProfile& row) { familyOf<makeDragPropFamily>().add(row); }

void registerGadgetTypes() {
  // Nothing here catches a `BindError`, so a bad row ends the loop: rows before it are already
  // added, later ones and the draggable props are not.
  for (const BombProfile& profile : bombProfiles()) registerBomb(profile);
  for (const DragPropProfile& profile : dragPropProfiles()) registerDragProp(profile);
}

}  // namespace rw::game
