#include "game/actors/register_moving.hpp"

#include "game/actors/belt_tread.hpp"
#include "game/actors/bounds_log.hpp"
#include "game/actors/conveyor.hpp"
#include "game/actors/float_hook.hpp"
#include "game/actors/player_follower.hpp"
#include "game/actors/rope_pin.hpp"
#include "game/actors/slider.hpp"
#include "game/actors/winch_wheel.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace rw::game {

namespace {

// A conveyor member's fields in its declared order.
void registerConveyor(const ConveyorProfile& profile) {
  const ConveyorProfile* row = &profile;
  TypeBuilder<Conveyor> type = TypeRegistry::instance().add<Conveyor>(
      std::string(profile.name), [row] { return std::make_unique<Conveyor>(*row); });
  type.field("speed", &Conveyor::speed);
  if (profile.releasesRope) type.field("stillcon", &Conveyor::stillcon).field("line", &Conveyor::line);
  type.field("temp", &Conveyor::temp);
}

void registerFollower(const FollowerProfile& profile) {
  const FollowerProfile* row = &profile;
  TypeRegistry::instance()
      .add<PlayerFollower>(std::string(profile.name), [row] { return std::make_unique<PlayerFollower>(*row); })
      .field("LockedY", &PlayerFollower::LockedY)
      .field("LockedZ", &PlayerFollower::LockedZ)
      .field("player", &PlayerFollower::player)
      .field("target", &PlayerFollower::target);
}

void registerWinch() {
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

void registerMovingTypes() {
  for (const ConveyorProfile& profile : conveyorProfiles()) registerConveyor(profile);
  TypeRegistry::instance().add<BeltTread>("BeltTread").field("tread", &BeltTread::tread).field("length", &BeltTread::length);
  TypeRegistry::instance()
      .add<Slider>("SLIDER")
      .field("maxSpeed", &Slider::maxSpeed)
      .field("startPosition", &Slider::startPosition);
  for (const FollowerProfile& profile : followerProfiles()) registerFollower(profile);
  TypeRegistry::instance().add<RopePin>("joint").field("pl", &RopePin::pl);
  TypeRegistry::instance().add<FloatHook>("check").field("hook", &FloatHook::hook).field("Player", &FloatHook::Player);
  registerWinch();
  TypeRegistry::instance().add<BoundsLog>("test111");
}

}  // namespace rw::game
