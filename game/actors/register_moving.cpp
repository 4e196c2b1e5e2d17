/*
 * Registers the moving props under their scene names. Conveyors and followers come in several
 * variants, so their rows go through a family binder, while the single types are added straight to
 * `TypeRegistry`. Several scene names differ from the class they create, for example "testing" for
 * `WinchWheel` and "joint" for `RopePin`, so look up a scene name here before searching for a
 * class.
 */
#include "game/actors/register_moving.hpp"

#include <string>

#include "game/actors/belt_tread.hpp"
#include "game/actors/bounds_log.hpp"
#include "game/actors/conveyor.hpp"
#include "game/actors/float_hook.hpp"
#include "game/actors/player_follower.hpp"
#include "game/actors/rope_pin.hpp"
#include "game/actors/slider.hpp"
#include "game/actors/winch_wheel.hpp"
#include "platform/core/member_binder.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace rw::game {

namespace {

using ConveyorBinder = MemberBinder<Conveyor, ConveyorProfile>;
using FollowerBinder = MemberBinder<PlayerFollower, FollowerProfile>;

ConveyorBinder makeConveyorFamily() {
  ConveyorBinder family("conveyor");
  family.field("speed", &Conveyor::speed)
      .field("stillcon", &Conveyor::stillcon)
      .field("line", &Conveyor::line)
      .field("temp", &Conveyor::temp)
      .check([](const ConveyorProfile& row, Problems& problems) {
        // Only the rope-releasing variant uses `stillcon` and `line`, so other rows may omit both.
        // The loop goes through both names, and a row missing both gets two messages.
        if (row.extra != ConveyorExtra::ReleaseRope) return;
        for (std::string_view needed : {"stillcon", "line"})
          if (!declares(row, needed))
            problems.push_back("letting go of the rope needs the field '" + std::string(needed) + "'");
      });
  return family;
}

FollowerBinder makeFollowerFamily() {
  FollowerBinder family("follower");
  // The window and start position are absent on purpose from this list: they belong to the profile
  // row and cannot be set per object in a scene.
  family.field("LockedY", &PlayerFollower::LockedY)
      .field("LockedZ", &PlayerFollower::LockedZ)
      .field("player", &PlayerFollower::player)
      .field("target", &PlayerFollower::target);
  return family;
}

void registerWinch() {
  // There is one winch type and no profile, so its fields are bound directly and no row check
  // applies.
  TypeRegistry::instance()
      .add<WinchWheel>("testing")
      .field("box", &WinchWheel::box)
      .field("mousePos", &WinchWheel::mousePos)
      .field("knife", &WinchWheel::knife)
      .field("screenPos", &WinchWheel::screenPos)
      .field("RoateSpeed", &WinchWheel::RoateSpeed)
      .field("isRotated", &WinchWheel::isRotated)
      .field("isStarted", &WinchWheel::isStarted)
      .field("yxiz", &WinchWheel::yxiz)
      .field("oldRotation", &WinchWheel::oldRotation)
      .field("spring1", &WinchWheel::spring1);
}

}  // namespace

// A row registered from elsewhere takes this same path, including the rope check above.
void registerConveyor(const ConveyorProfile& row) { familyOf<makeConveyorFamily>().add(row); }

void registerPlayerFollower(const FollowerProfile& row) { familyOf<makeFollowerFamily>().add(row); }

void registerMovingTypes() {
  // The rows come by reference and must stay alive as long as the registry, so the loop variable
  // has to remain a reference; a copy would be gone after its iteration.
  for (const ConveyorProfile& profile : conveyorProfiles()) registerConveyor(profile);
  TypeRegistry::instance().add<BeltTread>("BeltTread").field("tread", &BeltTread::tread).field("length", &BeltTread::length);
  TypeRegistry::instance()
      .add<Slider>("SLIDER")
      .field("maxSpeed", &Slider::maxSpeed)
      .field("startPosition", &Slider::startPosition);
  for (const FollowerProfile& profile : followerProfiles()) registerPlayerFollower(profile);
  TypeRegistry::instance().add<RopePin>("joint").field("pl", &RopePin::pl);
  TypeRegistry::instance().add<FloatHook>("check").field("hook", &FloatHook::hook).field("Player", &FloatHook::Player);
  registerWinch();
  // No fields are bound, so a scene object of this type carries just the name.
  TypeRegistry::instance().add<BoundsLog>("test111");
}

}  // namespace rw::game
