/*
 * Ties the names used in scene files to the actor classes and their fields through `TypeRegistry`.
 * Types with one fixed field set are added directly with member pointers. The player characters
 * instead go through a `MemberBinder`, which joins one table of fields with the rows of
 * `playerProfiles()`. `checkPlayer` is attached to that binder so that a row lacking a field its
 * behaviour uses is reported as a problem.
 */
#include "game/actors/register_actors.hpp"

#include <algorithm>
#include <string>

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
#include "platform/core/member_binder.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw::game {

namespace {

// Works for any class that has these six members under the same names; a follower that lacks one
// fails to compile rather than at load time.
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
  // Both names create the same `RopeImage` class, so a change to that class affects objects saved
  // under either name.
  TypeRegistry::instance()
      .add<RopeImage>(name)
      .field("gameObject1", &RopeImage::gameObject1)
      .field("gameObject2", &RopeImage::gameObject2)
      .field("ropeMat", &RopeImage::ropeMat)
      .field("line", &RopeImage::line)
      .field("box", &RopeImage::box)
      .field("LineWidth", &RopeImage::LineWidth);
}

using PlayerBinder = MemberBinder<PlayerContacts, PlayerProfile>;

// The seven ropes' fields: images line2 .. line8 and holders pointC .. pointI, in pairs.
std::string ropeImageName(size_t i) { return "line" + std::to_string(i + 2); }
// The index is an offset from the first letter: 0 gives pointC and 6 gives pointI, matching line2
// and line8 from the function above. These names must agree with the rope names in the profile
// rows, or the check below reports them as absent.
std::string ropeHolderName(size_t i) { return std::string("point") + static_cast<char>('C' + i); }

// Collects problems instead of stopping at the first, so a rope-dropping row with no rope fields
// gets 14 messages, two for each of the seven ropes.
void checkPlayer(const PlayerProfile& row, Problems& problems) {
  auto needs = [&](const std::string& field, const char* use) {
    if (std::find(row.fields.begin(), row.fields.end(), field) == row.fields.end())
      problems.push_back(std::string(use) + " needs the field '" + field + "'");
  };
  // A row whose sound is `none`, such as PlayerAc5, may leave the field out.
  if (row.sound != FuelSound::none) needs("sound", "the fuel sound");
  if (row.dropsRopesOnDie)
    for (size_t i = 0; i < PlayerContacts::kRopes; ++i) {
      needs(ropeImageName(i), "letting go of the ropes");
      needs(ropeHolderName(i), "letting go of the ropes");
    }
}

PlayerBinder makePlayerFamily() {
  using P = PlayerContacts;
  using ObjectRef = Ref<GameObject>;
  // This is the full set of fields a player character can have; each profile row lists the ones
  // its member declares, in its own order.
  PlayerBinder family("player character");
  family.field("animb", &P::animb)
      .field("slider", &P::slider)
      .field("sound", &P::sound)
      .field("anim", &P::anim)
      .field("counttime", &P::counttime);
  // Array elements have no member pointer of their own, so an accessor returns the reference. `i`
  // is captured by value because the accessor is called after the loop variable is gone.
  for (size_t i = 0; i < P::kRopes; ++i) {
    family.field<ObjectRef>(ropeImageName(i), [i](P& p) -> ObjectRef& { return p.lines[i]; });
    family.field<ObjectRef>(ropeHolderName(i), [i](P& p) -> ObjectRef& { return p.holders[i]; });
  }
  family.check(checkPlayer);
  return family;
}

void registerPlayers() {
  // The binder is built on the first call and kept for the rest of the program. The rows passed to
  // it are static too, so references to them stay valid.
  static const PlayerBinder family = makePlayerFamily();
  for (const PlayerProfile& profile : playerProfiles()) family.add(profile);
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
  // The quoted names are the ones scene files use, so renaming a C++ member must leave its string
  // as it is.
  registry.add<fuelll>("fuelll").field("delay", &fuelll::delay).field("pointA", &fuelll::pointA);
}

void registerHazardTypes() {
  auto& registry = TypeRegistry::instance();
  registry.add<DEAD>("DEAD").field("scene", &DEAD::scene).field("myColor", &DEAD::myColor).field("sound", &DEAD::sound);
  registry.add<base1>("base1").field("pointA", &base1::pointA);
  // The same prop under the two names the levels use.
  registry.add<FallsWhenTouched>("car");
  // `FallsWhenTouched` has no fields to load: it acts on the body of its own object, so the name
  // is enough.
  registry.add<FallsWhenTouched>("wood");
  registry.add<WaterDetector>("WaterDetector");
}

}  // namespace

// Registration alone happens here; no actor is created. A new actor type needs a call in this
// function or in one of the helpers it runs.
void registerActorTypes() {
  registerFollower<CameraFollow>("CameraFollow");
  registerFollower<CameraFollow1>("CameraFollow1");
  registerRopeImage("Line");
  registerRopeImage("Line2");
  TypeRegistry::instance().add<FullScreen>("FullScreen");
  TypeRegistry::instance().add<ShortingOrderText>("ShortingOrderText");
  registerPlayers();
  registerScoreTypes();
  registerHazardTypes();
}

}  // namespace rw::game
