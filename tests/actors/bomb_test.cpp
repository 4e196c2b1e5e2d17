// The bombs: what sets them off, how the blast grows and pushes, and what goes with them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/actors/bomb.hpp"
#include "game/screens/button.hpp"
#include "game/state/game_state.hpp"
#include "platform/core/time.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/script_play.hpp"

namespace rw::game {
namespace {

// A bomb of `member` in its shelf at the origin, listening to `target`, with a linked sign that
// goes with it. `extra` adds objects or fields.
struct BombRig {
  std::string member = "bomb";
  // A tap on the child of this name sets the bomb off. Bombs that share the name go off together,
  // wherever they stand.
  std::string target = "colider";
  // The radius grows by `rate` in each physics step while it is below `maxsize`, so the last step
  // can carry it past that size.
  float rate = 1, maxsize = 3;
  std::string platform = "editor";
  // Also the prefix of the sign's name. Rigs in one scene need different names, or `bombOf` can't
  // tell them apart.
  std::string name = "Shelf";
  float x = 0;
};

// Returns two root objects joined by a comma, ready to go into a scene's "objects" array. For name
// "A" and x -4 these are "A" at (-4, 0, 0), holding Charge and its tap target, and "ASign" at (-4,
// 3, 0), which the bomb names in "bomb1". The 3D sphere takes the tap; the 2D trigger circle is
// the one that grows.
std::string bombObject(const BombRig& rig) {
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, R"("explosion_rate": %g, "explosion_maxsize": %g, "platform": "%s")", rig.rate,
                rig.maxsize, rig.platform.c_str());
  return R"({"name": ")" + rig.name + R"(", "position": [)" + std::to_string(rig.x) + R"(, 0, 0], "children": [
      {"name": "Charge", "components": [
        {"type": "CircleCollider2D", "radius": 0.05, "isTrigger": true},
        {"type": ")" + rig.member + R"(", )" + numbers + R"(, "bomb1": ")" + rig.name + R"(Sign",
         "bombeffect": "@templates/effect_explosion", "sound": "@templates/sound_explosion"}],
       "children": [{"name": ")" + rig.target + R"(", "components": [{"type": "SphereCollider3D", "radius": 0.5}]}]}]},
    {"name": ")" + rig.name + R"(Sign", "position": [)" + std::to_string(rig.x) + R"(, 3, 0]})";
}

// Counts the physics steps, so that a test can advance by steps rather than frames.
class StepCounter : public Behaviour {
 public:
  // Static, so the count runs on from test to test. Only differences between two readings mean
  // anything.
  static inline int steps = 0;
  void fixedUpdate() override { ++steps; }
};

class BombTest : public test::GameTest {
 protected:
  // The type has to be registered before the first load, because `loadObjects` puts a StepCounter
  // into each scene by its type name.
  void SetUp() override {
    GameTest::SetUp();
    TypeRegistry::instance().add<StepCounter>("StepCounter");
  }
  // Needs at least one object, and none of them empty: the text before the Steps object ends in a
  // comma, and an empty entry would leave two commas in a row.
  void loadObjects(const std::vector<std::string>& objects) {
    std::string all;
    for (const std::string& o : objects) all += (all.empty() ? "" : ",") + o;
    load(R"({"objects": [)" + all + R"(, {"name": "Steps", "components": [{"type": "StepCounter"}]}]})");
    frames(1);
  }
  void play(const std::string& script) { test::playFromNextFrame(engine(), script); }
  // A press on the world point and its release in the next frame.
  void tapAt(float x, float y) {
    // Both frames have run when this returns. The release frame may already have taken a physics
    // step, so the radius afterwards can be 0 or one step's growth.
    play("at 0 wdown " + std::to_string(x) + " " + std::to_string(y) + "\nat 1 wup " + std::to_string(x) + " " +
         std::to_string(y));
    frames(2);
  }
  // Runs frames until `n` more physics steps have been taken (a 1/60 s frame takes one or none).
  void step(int n = 1) {
    // At 1/60 s a frame is shorter than the 0.02 s step, so a frame can't take two steps and the
    // loop stops exactly `n` steps on.
    int until = StepCounter::steps + n;
    while (StepCounter::steps < until) frames(1);
  }
  // A charge that is marked for destruction counts as gone, so null means the bomb is removed or
  // about to be.
  Bomb* bombOf(const std::string& shelf) {
    GameObject* charge = scene().findByPath(shelf + "/Charge");
    return charge && !charge->destroyPending() ? charge->getComponent<Bomb>() : nullptr;
  }
  size_t named(const std::string& name) {
    size_t n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }
};

struct GrowthCase {
  const char* label;
  BombRig rig;
  // With rate 1 and maxsize 3: 0, 1 and 2 are below 3 and grow to 1, 2 and 3. At 3 the test fails,
  // and that next step removes the bomb, so it has no entry here.
  std::vector<float> radii;  // after each physics step from the press on, before the removal
};

class BombGrowthTest : public BombTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(BombGrowthTest, GrowsOneStepAtATimeThenGoesWithItsParentAndLinkedObject) {
  const GrowthCase& c = GetParam();
  loadObjects({bombObject(c.rig)});
  step(5);
  EXPECT_FALSE(bombOf("Shelf")->explosion) << "nothing happens before a tap";
  EXPECT_FLOAT_EQ(bombOf("Shelf")->current_radius, 0);
  // `tapAt` would run the release frame too, and a step in it would use up the first radius before
  // the loop could check it. Here the release plays during the first `step()`.
  play("at 0 wdown 0 0\nat 1 wup 0 0");
  frames(1);
  ASSERT_TRUE(bombOf("Shelf")->explosion);
  EXPECT_FLOAT_EQ(bombOf("Shelf")->current_radius, 0) << "the press frame's step, if any, ran before the press";
  for (float radius : c.radii) {
    step();
    Bomb* bomb = bombOf("Shelf");
    ASSERT_NE(bomb, nullptr) << "removed early, before radius " << radius;
    EXPECT_FLOAT_EQ(bomb->current_radius, radius);
    // The trigger circle has to keep pace with the number, since it is the circle that meets the
    // bodies.
    EXPECT_FLOAT_EQ(bomb->explosion_radius->radius(), radius);
  }
  EXPECT_NE(scene().find("ShelfSign"), nullptr);
  // One step beyond the last radius: growth is over, so this step takes the shelf and the sign
  // away.
  step();
  EXPECT_EQ(scene().find("Shelf"), nullptr) << "the parent goes, the bomb with it";
  EXPECT_EQ(scene().find("Charge"), nullptr);
  EXPECT_EQ(scene().find("ShelfSign"), nullptr);
  EXPECT_EQ(named("ExplosionEffect"), 1u) << "the effect outlives the bomb";
}

// The labels become test names, so they must be unique and hold only letters, digits or
// underscores. In halfSteps, 1.0 is still below 1.2 and grows to 1.5, where it ends.
INSTANTIATE_TEST_SUITE_P(
    Members, BombGrowthTest,
    ::testing::Values(GrowthCase{"bomb", {.member = "bomb"}, {1, 2, 3}},
                      GrowthCase{"bomb12", {.member = "bomb12"}, {1, 2, 3}},
                      GrowthCase{"bomb13", {.member = "bomb13", .target = "colider1"}, {1, 2, 3}},
                      // The last step may pass the full size: the test is "below", then grow.
                      GrowthCase{"halfSteps", {.rate = 0.5f, .maxsize = 1.2f}, {0.5f, 1.0f, 1.5f}},
                      GrowthCase{"defaults", {.rate = 1, .maxsize = 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const auto& test) { return std::string(test.param.label); });

// Bodies around a bomb whose blast reaches 4 units: what the growing circle does to each.
TEST_F(BombTest, PushesAwayTheBodiesItReachesAndLeavesTheOthers) {
  // Without gravity, the push is the only thing that can give a ball speed. With `body` false the
  // object is a bare collider, which the blast must cope with as well.
  auto ball = [](const char* name, float x, float y, bool body) {
    std::string b = body ? R"({"type": "Body2D", "gravityScale": 0, "mass": 1},)" : "";
    return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [)" + b + R"({"type": "CircleCollider2D", "radius": 0.25}]})";
  };
  // The circle reaches Right (near edge 1.75) at radius 2 and UpLeft (2.5 away, near edge 2.25) at
  // radius 3. Far begins at 5.75, beyond the full 4. Touching is 0.2 away, less than the radii
  // 0.25 + 0.05, so it overlaps the trigger from the start.
  loadObjects({bombObject({.rate = 1, .maxsize = 4}), ball("Right", 2, 0, true), ball("UpLeft", -1.5f, 2, true),
               ball("Far", 6, 0, true), ball("Wall", 0, -2, false), ball("Touching", 0.2f, 0, true)});
  Body2D* right = object("Right").getComponent<Body2D>();
  float mass = right->mass();
  // Lets the contact between Touching and the small trigger begin before the press, so that the
  // blast brings no new entry for it.
  step(3);
  tapAt(0, 0);
  // Covers the four growth steps and the removal. The speeds checked below equal a single push, so
  // a body is pushed once on entry and not again while it stays inside.
  step(8);
  // A plain force of 150 per unit of offset, for one step of 0.02 s.
  float perUnit = Bomb::kPush * Time::kFixedStep / mass;
  // With mass 1, `perUnit` is 150 x 0.02 = 3, so Right gets 6 units per second and UpLeft gets
  // (-4.5, 6). The push grows with the offset: a body farther out is thrown harder.
  EXPECT_NEAR(right->velocity().x, 2 * perUnit, 1e-3) << "300 to the right at 2 units";
  EXPECT_NEAR(right->velocity().y, 0, 1e-4);
  Vec2 upLeft = object("UpLeft").getComponent<Body2D>()->velocity();
  EXPECT_NEAR(upLeft.x, -1.5f * perUnit, 1e-3);
  EXPECT_NEAR(upLeft.y, 2 * perUnit, 1e-3);
  EXPECT_EQ(object("Far").getComponent<Body2D>()->velocity(), Vec2{}) << "beyond the full blast";
  EXPECT_EQ(object("Touching").getComponent<Body2D>()->velocity(), Vec2{}) << "inside before the press: no new entry";
}

TEST_F(BombTest, PushesABodyThatHasFallenAsleep) {
  // The ground's top is at -1 and the crate's bottom is too, so the crate starts at rest. Its
  // nearest corner is about 1.05 from the bomb: radius 1.0 misses it and the third step's 1.5
  // reaches it.
  loadObjects({bombObject({.rate = 0.5f, .maxsize = 3}),
               R"({"name": "Ground", "position": [0, -1.5, 0], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]})",
               R"({"name": "Crate", "position": [1.5, -0.55, 0], "components": [{"type": "Body2D"},
                 {"type": "BoxCollider2D", "size": [0.9, 0.9]}]})"});
  // Four seconds of simulated time, for the crate to settle and fall asleep.
  step(200);
  Body2D* crate = object("Crate").getComponent<Body2D>();
  EXPECT_NEAR(crate->velocity().x, 0, 1e-4) << "at rest";
  tapAt(0, 0);
  step(6);
  EXPECT_GT(crate->velocity().x, 1) << "thrown to the right";
}

TEST_F(BombTest, OnlyTheButtonPanelsPauseHoldsBomb) {
  for (const char* member : {"bomb", "bomb12"}) {
    SCOPED_TRACE(member);
    // Of the two members only "bomb" heeds the panel; bomb12 goes off and grows straight through
    // the pause.
    bool obeys = std::string(member) == "bomb";
    // The size of 10 keeps bomb12 alive to the end. It has been growing since the first tap, so it
    // is at 3 at most when `radius` is read and at 7 at most after the four steps that follow.
    loadObjects({bombObject({.member = member, .maxsize = 10}), R"({"name": "Panel", "components": [{"type": "Button"}]})"});
    Button* panel = scene().findObjectOfType<Button>();
    panel->setValue(true);
    tapAt(0, 0);
    EXPECT_EQ(bombOf("Shelf")->explosion, !obeys);
    EXPECT_EQ(named("ExplosionEffect"), obeys ? 0u : 1u);
    panel->setValue(false);
    // Sets off "bomb", whose first tap was ignored. For bomb12 this is a second tap during its
    // blast.
    tapAt(0, 0);
    // Read rather than assumed, because the steps taken during the taps depend on how frames and
    // steps fall together.
    float radius = bombOf("Shelf")->current_radius;
    panel->setValue(true);
    step(3);
    EXPECT_FLOAT_EQ(bombOf("Shelf")->current_radius, obeys ? radius : radius + 3) << "growth halts only for bomb";
    panel->setValue(false);
    step();
    ASSERT_NE(bombOf("Shelf"), nullptr);
    // The pause only suspends the growth: "bomb" carries on from the radius it had, one step
    // further, while bomb12 has all four steps.
    EXPECT_FLOAT_EQ(bombOf("Shelf")->current_radius, obeys ? radius + 1 : radius + 4);
  }
}

TEST_F(BombTest, ATapSetsOffEveryBombListeningToThatNameAndNoOther) {
  loadObjects({bombObject({.name = "A", .x = -4}), bombObject({.name = "B", .x = 0}),
               bombObject({.member = "bomb13", .target = "colider1", .name = "C", .x = 4})});
  tapAt(-4, 0);
  EXPECT_TRUE(bombOf("A")->explosion);
  EXPECT_TRUE(bombOf("B")->explosion) << "same name: goes off too, though it was not tapped";
  EXPECT_FALSE(bombOf("C")->explosion);
  // Three growth steps and the removal need four; the rest is margin.
  step(6);
  EXPECT_EQ(scene().find("A"), nullptr);
  EXPECT_EQ(scene().find("B"), nullptr);
  ASSERT_NE(bombOf("C"), nullptr);
  EXPECT_FALSE(bombOf("C")->explosion);
  // Shows that C was waiting for its own target and was not simply dead.
  tapAt(4, 0);
  EXPECT_TRUE(bombOf("C")->explosion);
}

TEST_F(BombTest, TheRayMustReachTheTapTargetFirstButPassesThroughTheCutter) {
  struct Case {
    const char* label;
    std::string inFront;
    bool goesOff;
  } cases[] = {
      {"nothing in front", "", true},
      {"a rope's collider in front",
       R"({"name": "Rope", "position": [0, 0, -2], "components": [{"type": "SphereCollider3D", "radius": 0.3, "isTrigger": true}]})",
       false},
      {"the idle cutter in front", R"({"use": "@templates/cutter", "name": "Cutter", "position": [0, 0, -1.8]})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> objects = {bombObject({})};
    // An empty string must not be added as an object, as it would break the scene's JSON.
    if (!c.inFront.empty()) objects.push_back(c.inFront);
    loadObjects(objects);
    // Slightly off centre, yet about 0.14 from the axis, so the ray still meets both the rope's
    // sphere (0.3) and the tap target (0.5).
    tapAt(0.1f, 0.1f);
    EXPECT_EQ(bombOf("Shelf")->explosion, c.goesOff);
  }
}

// A press that begins elsewhere and slides onto the bomb must not set it off, with mouse or touch.
// A platform name the bomb doesn't know gets no press at all.
TEST_F(BombTest, EachPlatformHasItsOwnPressAndOnlyItsFirstFrameCounts) {
  // Screen pixels (top-left origin) of the bomb at the origin in a 1280x720 view.
  struct Case {
    const char* platform;
    const char* script;
    bool goesOff;
  } cases[] = {
      {"editor", "at 0 down 640 360\nat 1 up 640 360", true},
      {"editor", "at 0 down 100 100\nat 1 move 640 360\nat 3 up 640 360", false},
      {"android", "at 0 touch-begin 640 360\nat 1 touch-end 640 360", true},
      {"iphone", "at 0 touch-begin 100 100\nat 1 touch-move 640 360\nat 4 touch-end 640 360", false},
      {"winphone", "at 0 touch-begin 640 360\nat 1 touch-end 640 360", true},
      {"other", "at 0 down 640 360\nat 1 up 640 360", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + ": " + c.script);
    loadObjects({bombObject({.platform = c.platform})});
    play(c.script);
    // Six steps take at least six frames, so the longest script, which ends at frame 4, has played
    // out.
    step(6);
    // A bomb that went off has had time to vanish, so null counts as gone off. The null test comes
    // first to keep the second call from following a null pointer.
    EXPECT_EQ(bombOf("Shelf") == nullptr || bombOf("Shelf")->explosion, c.goesOff);
  }
}

TEST_F(BombTest, TheEffectComesAlwaysTheSoundOnlyWhileSoundIsOn) {
  for (int muted : {0, 1}) {
    SCOPED_TRACE(muted);
    // Despite its name this is the sound switch: 0 is on, 1 is muted.
    maincode::score = muted;
    loadObjects({bombObject({})});
    tapAt(0, 0);
    EXPECT_EQ(named("ExplosionEffect"), 1u);
    EXPECT_EQ(named("SoundExplosion"), muted ? 0u : 1u);
    // The second press comes in the third frame, before the four steps that end the blast can have
    // passed, so the bomb is still there to take it.
    tapAt(0, 0);
    EXPECT_EQ(named("ExplosionEffect"), 2u) << "a second tap while it blasts spawns them again";
  }
}

TEST_F(BombTest, TheBombsLoadWithTheirFieldsInDeclaredOrder) {
  std::vector<std::string> shared = {"explosion_delay", "explosion_rate", "explosion_maxsize", "explosion_speed",
                                     "current_radius",  "bombeffect",     "sound",             "platform",
                                     "bomb1",           "explosion",      "explosion_radius"};
  for (const char* member : {"bomb", "bomb12", "bomb13"}) {
    SCOPED_TRACE(member);
    std::vector<std::string> expected = shared;
    // bomb12 and bomb13 declare one more field, ahead of the shared ones. The vectors are compared
    // element by element, so a field out of order fails as a missing one does.
    if (std::string(member) != "bomb") expected.insert(expected.begin(), "bombexp");
    std::vector<std::string> names;
    for (const FieldInfo& f : TypeRegistry::instance().find(member)->fields) names.push_back(f.name);
    EXPECT_EQ(names, expected);
  }
}

}  // namespace
}  // namespace rw::game
