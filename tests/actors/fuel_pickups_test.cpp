// The fuel pickups: what a touch of the player counts, spawns and removes.
#include <gtest/gtest.h>

#include <string>

#include "game/actors/fuel_pickups.hpp"
#include "game/actors/game_controller.hpp"
#include "game/state/game_state.hpp"
#include "platform/core/log.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game {
namespace {

// Fixture for both kinds of pickup in these tests. The score and fuel counters are static members
// of GameController, so they outlive a scene; SetUp puts them at 100 and 0, and the expected
// values below are sums from there.
class FuelPickupsTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameController::scoreCollect = 100;
    GameController::collect = 0;
    log::clearCaptured();
  }
  // Counts by name where find() would return a single object, so a doubled effect or sound shows
  // up as 2. Objects already marked for destruction are left out.
  size_t named(const std::string& name) {
    size_t n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }
};

// Two pickups on the path of a ball tagged `tag` falling from above.
std::string pickupsUnder(const std::string& tag) {
  // The ball's radius is 0.3 and a pickup's 0.4, so they touch when the centres are 0.7 apart: at
  // y 1.7 for High, after a fall of 1.3, and at y -0.3 for Low, after 3.3. The frame counts in the
  // tests depend on these distances.
  return R"({"objects": [
    {"name": "Ball", "tag": ")" + tag + R"(", "position": [0, 3, 0], "components": [
      {"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.3}]},
    {"name": "High", "tag": "Fuel", "position": [0, 1, 0], "rotation": 30, "components": [
      {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true},
      {"type": "FuelTrigger", "collectfuel": "@templates/effect_fuel", "sound": "@templates/sound_fuel",
       "_scorePoint": 50, "_fuelPoint": 1}]},
    {"name": "Low", "tag": "Fuel", "position": [0, -1, 0], "components": [
      {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true},
      {"type": "FuelTrigger", "collectfuel": "@templates/effect_fuel", "sound": "@templates/sound_fuel",
       "_scorePoint": 25, "_fuelPoint": 2}]}]})";
}

TEST_F(FuelPickupsTest, ThePlayerTakesEachPickupOnceWithItsEffectAndItsSound) {
  // A nonzero maincode::score turns sound off. The counters are reset inside the loop because the
  // first pass leaves them at 175 and 3.
  for (int muted : {0, 1}) {
    SCOPED_TRACE(muted);
    maincode::score = muted;
    GameController::scoreCollect = 100;
    GameController::collect = 0;
    load(pickupsUnder("Player"));
    // Must end between the two touches, so that High is gone while Low is still there. At a
    // gravity of 9.81 they come after about 31 and 49 frames.
    frames(45);
    EXPECT_EQ(scene().find("High"), nullptr);
    EXPECT_NE(scene().find("Low"), nullptr);
    EXPECT_EQ(GameController::scoreCollect, 150);
    EXPECT_EQ(GameController::collect, 1);
    // An assertion that stops the test, since the effect found next is dereferenced.
    ASSERT_EQ(named("EffectFuel"), 1u) << "the effect comes whatever the sound setting";
    GameObject* effect = scene().find("EffectFuel");
    EXPECT_NEAR(effect->transform().position().y, 1, 1e-5) << "at the pickup";
    // High is the pickup authored with a rotation of 30, so this shows the effect takes the
    // pickup's angle as well as its place.
    EXPECT_NEAR(effect->transform().eulerAngles().z, 30, 1e-3);
    EXPECT_EQ(named("SoundFuel"), muted ? 0u : 1u);
    frames(30);
    // Low adds its own values to what High left: 150 + 25 points and 1 + 2 fuel.
    EXPECT_EQ(GameController::scoreCollect, 175);
    EXPECT_EQ(GameController::collect, 3);
  }
}

TEST_F(FuelPickupsTest, OtherBodiesPassThroughPickups) {
  load(pickupsUnder("Untagged"));
  // Longer than the 75 frames in which the player's ball takes both pickups, so the ball has had
  // time to pass them.
  frames(80);
  EXPECT_NE(scene().find("High"), nullptr);
  EXPECT_NE(scene().find("Low"), nullptr);
  EXPECT_EQ(GameController::collect, 0);
  EXPECT_EQ(named("EffectFuel"), 0u);
}

// A hanging pickup below a crate on a hook, and a ball under it that the test moves in.
class HangingPickupTest : public FuelPickupsTest {
 protected:
  // The base SetUp runs first so that counters and log are reset before the scene loads. Ball and
  // Can are both kinematic and 4 units apart, so a touch happens when a test asks for it.
  void SetUp() override {
    FuelPickupsTest::SetUp();
    load(R"({"objects": [
      {"name": "Crate", "position": [5, 5, 0], "components": [{"type": "Body2D", "kinematic": true}]},
      {"name": "Can", "tag": "Fuel", "position": [0, 0, 0], "components": [
        {"type": "Body2D", "kinematic": true}, {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true},
        {"type": "fuelll", "pointA": "Crate"}]},
      {"name": "Ball", "position": [0, 4, 0], "components": [{"type": "Body2D", "kinematic": true},
        {"type": "CircleCollider2D", "radius": 0.3}]}]})");
    frames(1);
  }
  // Calls the handler directly instead of moving the ball. The tag is set first because the
  // handler reacts according to it.
  void touchWith(const std::string& tag) {
    object("Ball").setTag(tag);
    object("Can").getComponent<fuelll>()->onTriggerEnter2D(*object("Ball").getComponent<Collider2D>());
  }
  bool canHangs() { return object("Can").getComponent<Body2D>()->isKinematic(); }
};

// With the crate still kinematic, neither of the two tags that matter later has an effect.
TEST_F(HangingPickupTest, CannotBeTakenWhileItHangs) {
  touchWith("Player");
  touchWith("tag");
  frames(1);
  EXPECT_TRUE(canHangs()) << "the crate is still held";
  EXPECT_NE(scene().find("Can"), nullptr);
  EXPECT_TRUE(log::debugLines().empty());
}

// The order of touches is the point: the crate is freed, an untagged body changes nothing, "tag"
// makes the can fall, and after that the player removes it. The counters keep their starting
// values of 0 and 100.
TEST_F(HangingPickupTest, FallsOnceItsBodyIsFreeAndIsThenTakenWithoutCounting) {
  object("Crate").getComponent<Body2D>()->setKinematic(false);
  touchWith("Untagged");
  EXPECT_TRUE(canHangs());
  touchWith("tag");
  EXPECT_FALSE(canHangs());
  touchWith("Player");
  frames(1);
  EXPECT_EQ(scene().find("Can"), nullptr);
  ASSERT_EQ(log::debugLines().size(), 1u);
  EXPECT_EQ(log::debugLines()[0], "tag1");
  EXPECT_EQ(GameController::collect, 0);
  EXPECT_EQ(GameController::scoreCollect, 100);
}

}  // namespace
}  // namespace rw::game
