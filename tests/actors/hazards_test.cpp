// The deadly zone, the support that gives way, the props that fall once touched and the water
// detector, each meeting bodies through real physics contacts.
#include <gtest/gtest.h>

#include <string>

#include "game/actors/hazards.hpp"
#include "game/actors/water_detector.hpp"
#include "game/screens/fader.hpp"
#include "game/state/game_state.hpp"
#include "platform/core/log.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/water/water_surface.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game {
namespace {

// A ball tagged `tag` dropped from just above a trigger at the origin; `trigger` is the
// trigger object's JSON (named "Zone").
std::string dropInto(const std::string& tag, const std::string& trigger, const std::string& more = "") {
  // The ball's lower edge starts at 1.2 and the zones here reach up to 0.25, so it falls 0.95
  // before touching. `trigger` goes in after a comma already written here, while `more` must bring
  // its own.
  return R"({"objects": [
    {"name": "Ball", "tag": ")" + tag + R"(", "position": [0, 1.5, 0], "components": [
      {"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.3}]},
    )" + trigger + more + "]}";
}

// Fixture for hazards met by a falling ball. The log is cleared for each test because some of them
// check exactly which debug lines a touch writes, or that it writes none.
class HazardsTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().setDrawing(false);
    log::clearCaptured();
  }
  // Frames until the ball has fallen through the zone.
  void fall() { frames(60); }
  // A count tells one sound from two and leaves out objects already due to be destroyed.
  size_t named(const std::string& name) {
    size_t n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }
};

// The colour has an alpha part: hex 33 is 51/255 = 0.2 red, and hex 80 is 128/255, the values the
// fade test expects.
const char* kDeadZone = R"({"name": "Zone", "components": [
      {"type": "BoxCollider2D", "size": [3, 0.5], "isTrigger": true},
      {"type": "DEAD", "scene": "level0", "myColor": "#33000080", "sound": "@templates/sound_lose"}]})";

TEST_F(HazardsTest, DeadlyZoneStartsAFadeToItsSceneAndSoundsOnlyWhileSoundIsOn) {
  // A nonzero maincode::score means sound is off. The fade is expected in both passes; the sound
  // object is what differs.
  for (int muted : {0, 1}) {
    SCOPED_TRACE(muted);
    maincode::score = muted;
    load(dropInto("Player", kDeadZone));
    fall();
    std::vector<Fader*> fades = scene().findObjectsOfType<Fader>();
    // Exactly one fade for one pass through the zone, though the ball overlaps it for several
    // frames. The assertion also guards the indexing below.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0]->gameObject().name(), "Fader");
    EXPECT_EQ(fades[0]->fadeScene, "level0");
    EXPECT_FLOAT_EQ(fades[0]->fadeDamp, 2);
    EXPECT_EQ(fades[0]->fadeColor, (Color{0.2f, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(named("SoundLose"), muted ? 0u : 1u);
  }
}

TEST_F(HazardsTest, EveryNewEntryOfThePlayerStartsAnotherFade) {
  // The floor's top is at -2.75 and its bounciness of 1 sends the ball back up with its speed, so
  // it enters the zone a second time from below.
  load(dropInto("Player", kDeadZone, R"(, {"name": "Floor", "position": [0, -3, 0], "components": [
      {"type": "BoxCollider2D", "size": [6, 0.5], "bounciness": 1}]})"));
  frames(80);  // down through the zone, and bounced back up through it before the first fade covers
  EXPECT_GE(scene().findObjectsOfType<Fader>().size(), 2u);
}

// Runs the four kinds of trigger against three other tags, twelve drops in all, and checks after
// each one that none of the possible effects happened.
TEST_F(HazardsTest, TriggersOfThePlayerIgnoreEveryOtherTag) {
  const std::string zones[] = {
      kDeadZone,
      R"({"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [3, 0.5], "isTrigger": true},
          {"type": "base1", "pointA": "Plank"}]})",
      R"({"name": "Zone", "components": [{"type": "Body2D", "kinematic": true},
          {"type": "BoxCollider2D", "size": [3, 0.5], "isTrigger": true}, {"type": "car"}]})",
      R"({"name": "Zone", "components": [{"type": "Body2D", "kinematic": true},
          {"type": "BoxCollider2D", "size": [3, 0.5], "isTrigger": true}, {"type": "wood"}]})"};
  // Only the base1 zone refers to the plank, but it is added to every scene so that the check on
  // its body can be the same for all of them.
  const char* plank = R"(, {"name": "Plank", "position": [5, 0, 0], "components": [{"type": "Body2D", "kinematic": true}]})";
  for (const std::string& zone : zones) {
    for (const char* tag : {"Untagged", "Fuel", "Die"}) {
      SCOPED_TRACE(zone.substr(0, 140) + " / " + tag);
      load(dropInto(tag, zone, plank));
      fall();
      EXPECT_TRUE(scene().findObjectsOfType<Fader>().empty());
      EXPECT_TRUE(object("Plank").getComponent<Body2D>()->isKinematic());
      EXPECT_NE(scene().find("Zone"), nullptr);
      // The car and wood zones have a body of their own, which must still hang; the other two have
      // none and skip the check.
      if (Body2D* own = object("Zone").getComponent<Body2D>()) {
        EXPECT_TRUE(own->isKinematic());
      }
      // The support writes a line when it gives way, so an empty log is one more sign that nothing
      // was set off.
      EXPECT_TRUE(log::debugLines().empty());
    }
  }
}

TEST_F(HazardsTest, SupportGivesWayUnderThePlayerAndGoes) {
  // The plank is 5 units to the side, out of the ball's way, so it can only fall because the
  // trigger made its body dynamic.
  load(dropInto("Player", R"({"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [3, 0.5], "isTrigger": true},
      {"type": "base1", "pointA": "Plank"}]}, {"name": "Plank", "position": [5, 0, 0], "components": [
      {"type": "Body2D", "kinematic": true}, {"type": "BoxCollider2D", "size": [2, 0.2]}]})"));
  fall();
  EXPECT_FALSE(object("Plank").getComponent<Body2D>()->isKinematic());
  EXPECT_LT(object("Plank").transform().position().y, -0.5f) << "it falls";
  // The trigger removes itself once used, while the plank it released stays in the scene.
  EXPECT_EQ(scene().find("Zone"), nullptr);
  ASSERT_EQ(log::debugLines().size(), 1u);
  EXPECT_EQ(log::debugLines()[0], "testing");
}

TEST_F(HazardsTest, PropsFallOnceThePlayerTouchesThem) {
  for (const char* type : {"car", "wood"}) {
    SCOPED_TRACE(type);
    // The prop hangs still until the player, falling past its trigger, touches it.
    load(dropInto("Player", std::string(R"({"name": "Zone", "components": [{"type": "Body2D", "kinematic": true},
        {"type": "BoxCollider2D", "size": [3, 0.5], "isTrigger": true}, {"type": ")") + type + R"("}]})"));
    // Ten frames are too few for the ball to fall the 0.95 units to the trigger, so a prop that
    // moves here was not held at all.
    frames(10);
    EXPECT_FLOAT_EQ(object("Zone").transform().position().y, 0);
    fall();
    EXPECT_FALSE(object("Zone").getComponent<Body2D>()->isKinematic());
    EXPECT_LT(object("Zone").transform().position().y, -0.5f);
  }
}

// A pool 8 units wide at the origin with detectors at x -2 and 2.
const char* kPool = R"({"name": "Pool", "components": [{"type": "WaterSurface2D", "size": [8, 2]}], "children": [
      {"name": "Left", "position": [-2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.3], "isTrigger": true},
        {"type": "WaterDetector"}]},
      {"name": "Right", "position": [2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.3], "isTrigger": true},
        {"type": "WaterDetector"}]}]})";

// Adds access to the water's columns. The expected splashes are read from the column nearest a
// given x, since the surface is made of separate columns.
class WaterDetectorTest : public HazardsTest {
 protected:
  WaterSurface2D& water() { return *object("Pool").getComponent<WaterSurface2D>(); }
  // Linear search for the nearest column. The comparison is strict, so of two equally near columns
  // the one with the lower index is returned.
  int columnAt(float x) {
    int best = 0;
    for (int i = 0; i < water().columnCount(); ++i)
      if (std::fabs(water().columnX(i) - x) < std::fabs(water().columnX(best) - x)) best = i;
    return best;
  }
  // Calls the detector directly, without a physics step, so a test can read the column speeds
  // before the water has moved on.
  void enter(const std::string& detector, const std::string& body) {
    object(detector).getComponent<WaterDetector>()->onTriggerEnter2D(*object(body).getComponent<Collider2D>());
  }
};

// A speed of -8 and a mass of 2 give a force of -16/40 = -0.4, negative and so downwards. The
// stone is at 1.4 and the detector at 2: the column at 2 gets the speed and the one at 1.4 stays
// still, which shows whose x is used.
TEST_F(WaterDetectorTest, SplashesAtItsOwnXWithVelocityTimesMassOverForty) {
  load(std::string(R"({"objects": [)") + kPool + R"(,
    {"name": "Stone", "position": [1.4, 0.5, 0], "components": [{"type": "Body2D", "mass": 2, "velocity": [0, -8]},
      {"type": "CircleCollider2D", "radius": 0.2}]}]})");
  enter("Pool/Right", "Stone");
  const float force = -8.0f * 2 / 40;
  EXPECT_FLOAT_EQ(water().speed(columnAt(2)), force * water().splashSpeed) << "at the detector, not the body";
  EXPECT_FLOAT_EQ(water().speed(columnAt(-2)), 0);
  EXPECT_FLOAT_EQ(water().speed(columnAt(1.4f)), 0);
}

// Ghost has no body, Part has one only on its parent, and Resting has one with no velocity, so its
// force is 0 times its mass over 40. None of them may disturb the water.
TEST_F(WaterDetectorTest, NoBodyNoSplashAndARestingBodyGivesForceZero) {
  load(std::string(R"({"objects": [)") + kPool + R"(,
    {"name": "Ghost", "components": [{"type": "CircleCollider2D", "radius": 0.2}]},
    {"name": "Carrier", "position": [-5, 4, 0], "components": [{"type": "Body2D", "kinematic": true}],
      "children": [{"name": "Part", "components": [{"type": "CircleCollider2D", "radius": 0.2}]}]},
    {"name": "Resting", "position": [-2, 0.3, 0], "components": [{"type": "Body2D", "kinematic": true},
      {"type": "CircleCollider2D", "radius": 0.2}]}]})");
  enter("Pool/Left", "Ghost");
  enter("Pool/Left", "Carrier/Part");
  enter("Pool/Left", "Resting");
  // Gives a splash, had there been one, time to spread before the whole surface is measured.
  frames(5);
  EXPECT_FLOAT_EQ(water().disturbance(), 0);
  // A collider without a body is an ordinary case for the detector and must not be reported as a
  // problem.
  EXPECT_TRUE(log::problems().empty());
}

// The one water test that goes through a real contact: the stone drops from y 3 onto the left
// detector, with no direct call to its handler.
TEST_F(WaterDetectorTest, ABodyFallingInPushesTheWaterDown) {
  load(std::string(R"({"objects": [)") + kPool + R"(,
    {"name": "Stone", "position": [-2, 3, 0], "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.2}]}]})");
  frames(52);  // a few frames after it reached the surface
  EXPECT_LT(water().height(columnAt(-2)), -0.01f);
  // An upper limit beside the check for movement: the surface must dip where the stone fell in,
  // but a single small stone must not throw it into large waves.
  EXPECT_LT(water().disturbance(), 0.5f);
}

}  // namespace
}  // namespace rw::game
