#include "game/actors/register_actors.hpp"

#include "game/actors/camera_follow.hpp"
#include "game/actors/fuel_pickups.hpp"
#include "game/actors/full_screen.hpp"
#include "game/actors/game_controller.hpp"
#include "game/actors/hazards.hpp"
#include "game/actors/player_contacts.hpp"
#include "game/actors/rope_image.hpp"
#include "game/actors/shorting_order_text.hpp"
#include "game/actors/water_detector.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/render/render_codecs.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw::game {

namespace {

template <class Follower>
void registerFollower(const char* name) {
  TypeRegistry::instance()
      .add<Follower>(name)
      .field("interpVelocity", &Follower::interpVelocity)
      .field("minDistance", &Follower::minDistance)
      .field("followDistance", &Follower::followDistance)
      .field("target", &Follower::target)
      .field("offset", &Follower::offset)
      .field("targetPos", &Follower::targetPos);
}

// Line and Line2 behave the same; each keeps its own name in scene files.
void registerRopeImage(const char* name) {
  TypeRegistry::instance()
      .add<RopeImage>(name)
      .field("gameObject1", &RopeImage::gameObject1)
      .field("gameObject2", &RopeImage::gameObject2)
      .field("ropeMat", &RopeImage::ropeMat)
      .field("line", &RopeImage::line)
      .field("box", &RopeImage::box)
      .field("LineWidth", &RopeImage::LineWidth);
}

// A player member's fields in its declared order, each spelling bound to its member.
void registerPlayer(const PlayerProfile& profile) {
  using Builder = TypeBuilder<PlayerContacts>;
  using ObjectRef = Ref<GameObject>;
  const PlayerProfile* row = &profile;
  Builder type = TypeRegistry::instance().add<PlayerContacts>(
      std::string(profile.name), [row] { return std::make_unique<PlayerContacts>(*row); });
  for (std::string_view name : profile.fields) {
    std::string field(name);
    if (name == "animb") type.field(field, &PlayerContacts::animb);
    else if (name == "slider") type.field(field, &PlayerContacts::slider);
    else if (name == "sound") type.field(field, &PlayerContacts::sound);
    else if (name == "anim") type.field(field, &PlayerContacts::anim);
    else if (name == "counttime") type.field(field, &PlayerContacts::counttime);
    else if (name.starts_with("line")) {
      size_t i = static_cast<size_t>(std::stoi(field.substr(4)) - 2);  // line2 is the first
      type.field<ObjectRef>(field, [i](PlayerContacts& p) -> ObjectRef& { return p.lines.at(i); });
    } else if (name.starts_with("point")) {
      size_t i = static_cast<size_t>(name[5] - 'C');  // pointC is the first
      type.field<ObjectRef>(field, [i](PlayerContacts& p) -> ObjectRef& { return p.holders.at(i); });
    }
  }
}

void registerScoreTypes() {
  auto& registry = TypeRegistry::instance();
  registry.add<GameController>("GameController")
      .field("_fuelCollect", &GameController::_fuelCollect)
      .field("_scoreCollect", &GameController::_scoreCollect)
      .field("sound", &GameController::sound)
      .field("timelimt", &GameController::timelimt)
      .field("nxtLevel", &GameController::nxtLevel)
      .field("timecount", &GameController::timecount)
      .field("collectFuel", &GameController::collectFuel)
      .field("_totalScore", &GameController::_totalScore)
      .field("scoreCount", &GameController::scoreCount);
  registry.add<FuelTrigger>("FuelTrigger")
      .field("collectfuel", &FuelTrigger::collectfuel)
      .field("sound", &FuelTrigger::sound)
      .field("_scorePoint", &FuelTrigger::_scorePoint)
      .field("_fuelPoint", &FuelTrigger::_fuelPoint);
  registry.add<fuelll>("fuelll").field("delay", &fuelll::delay).field("pointA", &fuelll::pointA);
}

void registerHazardTypes() {
  auto& registry = TypeRegistry::instance();
  registry.add<DEAD>("DEAD").field("scene", &DEAD::scene).field("myColor", &DEAD::myColor).field("sound", &DEAD::sound);
  registry.add<base1>("base1").field("pointA", &base1::pointA);
  // The same prop under the two names the levels use.
  registry.add<FallsWhenTouched>("car");
  registry.add<FallsWhenTouched>("wood");
  registry.add<WaterDetector>("WaterDetector");
}

}  // namespace

void registerActorTypes() {
  registerFollower<CameraFollow>("CameraFollow");
  registerFollower<CameraFollow1>("CameraFollow1");
  registerRopeImage("Line");
  registerRopeImage("Line2");
  TypeRegistry::instance().add<FullScreen>("FullScreen");
  TypeRegistry::instance().add<ShortingOrderText>("ShortingOrderText");
  for (const PlayerProfile& profile : playerProfiles()) registerPlayer(profile);
  registerScoreTypes();
  registerHazardTypes();
}

}  // namespace rw::game
