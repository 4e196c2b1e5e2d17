/*
 * Checks 2D colliders from three sides: trigger entries, point queries through pick() and
 * overlapPoint(), and contacts whose shape or surface changes while the scene runs. Trigger
 * reports go through TriggerProbe, a behaviour registered by name so that JSON scenes can contain
 * it, into the global list gEntries, which has to be emptied before a new measurement. Bodies at
 * rest fall asleep, and several tests wait for that on purpose, because a change to a static
 * collider must still reach a sleeping body. Outline errors are checked through the text returned
 * by the scene loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/polygon_collider2d.hpp"
#include "platform/core/type_builder.hpp"
#include "tests/physics2d/physics2d_fixture.hpp"

namespace rw {
namespace {

using test::Physics2DTest;

// Global because the probes are created by the scene loader. Entries stand in the order of
// delivery.
std::vector<std::string> gEntries;

// Records "receiver<-other" for every trigger entry; may switch off or destroy the other object.
class TriggerProbe : public Behaviour {
 public:
  // These two flags act on the other object from inside the callback, before that object has
  // received its own report of the same entry.
  bool switchOffOther = false;
  bool destroyOther = false;
  void onTriggerEnter2D(Collider2D& other) override {
    // Recorded before the other object is switched off or destroyed, so the report that causes the
    // change is itself in the list.
    gEntries.push_back(gameObject().name() + "<-" + other.gameObject().name());
    if (switchOffOther) other.gameObject().setActive(false);
    if (destroyOther) gameObject().scene().destroy(&other.gameObject());
  }
};

// The constructor of the global registerOnce runs before main, so the type is known by the time a
// scene is loaded. The field names are the keys used in the JSON.
struct Register {
  Register() {
    TypeRegistry::instance()
        .add<TriggerProbe>("TriggerProbe")
        .field("switchOffOther", &TriggerProbe::switchOffOther)
        .field("destroyOther", &TriggerProbe::destroyOther);
  }
} registerOnce;

class Physics2DTriggerTest : public Physics2DTest {
 protected:
  void SetUp() override {
    Physics2DTest::SetUp();
    // Without this, entries left by the previous test would be counted again.
    gEntries.clear();
  }
  // For checks where the number of reports matters but not which side was told first.
  int count(const std::string& entry) const {
    return static_cast<int>(std::count(gEntries.begin(), gEntries.end(), entry));
  }
};

// A trigger zone at the origin and a body gliding through it from the left (no gravity).
std::string zoneScene(const std::string& zoneProbeFields) {
  // The argument is pasted in right after the probe's type, so it is either empty or starts with a
  // comma. The mover needs one second at speed 3 to get from x -3 to the zone's centre.
  return R"({"objects": [
    {"name": "Zone", "components": [{"type": "BoxCollider2D", "isTrigger": true},
                                    {"type": "TriggerProbe")" + zoneProbeFields + R"(}]},
    {"name": "Mover", "position": [-3, 0], "components": [
      {"type": "Body2D", "gravityScale": 0, "velocity": [3, 0]},
      {"type": "CircleCollider2D", "radius": 0.25}, {"type": "TriggerProbe"}]}]})";
}

TEST_F(Physics2DTriggerTest, EntryIsReportedOnceToBothSidesAndAgainAfterLeaving) {
  load(zoneScene(""));
  seconds(1);  // inside the zone for many steps by now
  EXPECT_EQ(gEntries, (std::vector<std::string>{"Zone<-Mover", "Mover<-Zone"}));
  // By now the mover is at about x 3.6, well out of the zone on the right.
  seconds(1.2f);
  EXPECT_EQ(gEntries.size(), 2u) << "staying inside and leaving report nothing";

  // Sends it back through the zone to about x -2.4, which makes a second entry.
  body("Mover").setVelocity({-3, 0});
  seconds(2);
  EXPECT_EQ(count("Zone<-Mover"), 2);
  EXPECT_EQ(count("Mover<-Zone"), 2);
}

// The zone is told first and switches off or destroys the mover, so the report "Mover<-Zone" for
// the same entry must be dropped.
TEST_F(Physics2DTriggerTest, ObjectsSwitchedOffOrDestroyedByAnEarlierReportGetNothing) {
  for (const char* fields : {R"(, "switchOffOther": true)", R"(, "destroyOther": true)"}) {
    gEntries.clear();
    load(zoneScene(fields));
    seconds(1.5f);
    EXPECT_EQ(gEntries, (std::vector<std::string>{"Zone<-Mover"})) << fields;
  }
}

TEST_F(Physics2DTriggerTest, StaticTriggersGrowingOrMovedOntoABodyAtRestReportItOnce) {
  // A crate at rest (and so asleep), a blast circle grown step by step until it reaches the
  // crate and beyond, and a marker moved by code onto the crate.
  load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
    {"name": "Crate", "position": [3, 0.5], "components": [
      {"type": "Body2D"}, {"type": "BoxCollider2D"}, {"type": "TriggerProbe"}]},
    {"name": "Bomb", "position": [0, 0.5], "components": [
      {"type": "CircleCollider2D", "isTrigger": true, "radius": 0}, {"type": "TriggerProbe"}]},
    {"name": "Marker", "position": [-5, 5], "components": [
      {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.2}]}]})");
  // Gives the crate time to settle and fall asleep. Clearing the list afterwards limits it to what
  // the growing circle causes.
  seconds(3);
  gEntries.clear();
  // This point lies short of the crate, and the bomb's radius is still 0, so nothing is there. The
  // same point is tried again once the circle has grown.
  EXPECT_EQ(physics().pick({2.3f, 0.5f}), nullptr);
  for (int r = 1; r <= 6; ++r) {
    circle("Bomb").setRadius(static_cast<float>(r));
    // Three frames at each size let the physics act on one radius before the next is set. At
    // radius 3 the circle reaches the crate's centre, and growing on to 6 must not report it
    // again.
    seconds(0.05f);
  }
  EXPECT_EQ(gEntries, (std::vector<std::string>{"Bomb<-Crate", "Crate<-Bomb"}));
  EXPECT_EQ(physics().pick({2.3f, 0.5f}), &circle("Bomb")) << "pick sees the new radius";

  seconds(2);  // asleep again
  object("Marker").transform().setPosition({3, 0.5f, 0});
  seconds(0.1f);
  // The marker has no probe of its own, so only the crate's side can record the meeting.
  EXPECT_EQ(count("Crate<-Marker"), 1);
}

TEST_F(Physics2DTest, CircleRadiusChangedAtRunTimeChangesContacts) {
  load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
    {"name": "Ball", "position": [0, 0.5], "components": [{"type": "Body2D"}, {"type": "CircleCollider2D"}]}]})");
  seconds(1);
  EXPECT_NEAR(position("Ball").y, 0.5f, 0.02f);
  // With its centre still at 0.5 the larger ball reaches down to -1, deep into the floor, and the
  // contact then has to push it up to 1.5.
  circle("Ball").setRadius(1.5f);
  seconds(2);
  EXPECT_NEAR(position("Ball").y, 1.5f, 0.02f) << "the bigger ball rests higher";
}

// Smaller z is nearer the camera. At (0.5, 0) Back, Front and Later overlap; Front and Later share
// z -3, so the one created later wins, although it is a trigger. Off is in front of them all and
// covers the first three points, but a disabled collider is never picked.
TEST_F(Physics2DTest, PickPrefersNearestCameraThenLatestCreated) {
  load(R"({"objects": [
    {"name": "Back", "position": [0, 0, 0], "components": [{"type": "BoxCollider2D", "size": [4, 4]}]},
    {"name": "Front", "position": [0, 0, -3], "components": [{"type": "CircleCollider2D", "radius": 1}]},
    {"name": "Later", "position": [0.5, 0, -3], "components": [
      {"type": "Body2D", "kinematic": true}, {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true}]},
    {"name": "Off", "position": [0, 0, -5], "components": [
      {"type": "CircleCollider2D", "radius": 3, "enabled": false}]}]})");
  struct Case {
    Vec2 point;
    const char* expected;  // nullptr: nothing there
  };
  for (const Case& c : {Case{{0.5f, 0}, "Later"}, Case{{-0.5f, 0}, "Front"}, Case{{1.8f, 1.8f}, "Back"},
                        Case{{5, 5}, nullptr}}) {
    Collider2D* hit = physics().pick(c.point);
    EXPECT_EQ(hit ? hit->gameObject().name() : "none", c.expected ? c.expected : "none")
        << "at " << c.point.x << ", " << c.point.y;
  }
}

TEST_F(Physics2DTest, PolygonOutlinesMustBeConvex) {
  struct Case {
    const char* points;
    const char* problem;  // part of the load error; nullptr: loads
  };
  // Both windings are accepted, and eight points are the limit: the sixth row has nine. Points in
  // messages are counted from 1, so "point 3" is (1, 0.5), the dent. The last row is a
  // five-pointed star: its corners all turn the same way, so comparing turns alone would take it
  // for convex, and the crossing has to be found separately.
  const Case cases[] = {
      {"[[0, 0], [1, 0], [0, 1]]", nullptr},
      {"[[0, 0], [0, 1], [1, 0]]", nullptr},  // clockwise
      {"[[1, 0], [0.7, 0.7], [0, 1], [-0.7, 0.7], [-1, 0], [-0.7, -0.7], [0, -1], [0.7, -0.7]]", nullptr},
      {"[[0, 0], [2, 0], [1, 0.5], [2, 1], [0, 1]]", "concave at point 3"},
      {"[[0, 0], [1, 0]]", "3 to 8 points"},
      {"[[0,0],[1,0],[2,0.1],[3,0.3],[4,0.6],[4,2],[2,3],[0,2],[-1,1]]", "3 to 8 points"},
      {"[[0, 0], [1, 0], [1, 0], [0, 1]]", "the same point"},
      {"[[0, 0], [1, 0], [2, 0]]", "on one line"},
      {"[[0, 1], [0.6, -0.8], [-0.95, 0.3], [0.95, 0.3], [-0.6, -0.8]]", "crosses itself"},
  };
  for (const Case& c : cases) {
    std::string error = engine().scenes().loadFromText(
        "poly", std::string(R"({"objects": [{"name": "P", "components": [{"type": "PolygonCollider2D", "points": )") +
                    c.points + "}]}]}");
    if (c.problem) {
      EXPECT_NE(error.find(c.problem), std::string::npos) << c.points << " gave: " << error;
      // The message must also name the field, so that the author of a scene can find the mistake.
      EXPECT_NE(error.find("'points'"), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "") << c.points;
    }
  }
}

// The flat side lies at local y 0, so the object itself rests at y 0. With the scale the base runs
// from x -1 to 1 and narrows towards the tip: at height 0.05 it reaches 0.95, which contains 0.9,
// and at height 0.8 only 0.2.
TEST_F(Physics2DTest, PolygonBodyRestsOnItsFlatSide) {
  load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
    {"name": "Wedge", "position": [0, 3], "scale": [2, 1], "components": [{"type": "Body2D"},
      {"type": "PolygonCollider2D", "points": [[-0.5, 0], [0.5, 0], [0, 1]]}]}]})");
  seconds(3);
  EXPECT_NEAR(position("Wedge").y, 0.0f, 0.03f);
  auto* wedge = object("Wedge").getComponent<PolygonCollider2D>();
  EXPECT_TRUE(wedge->overlapPoint({0.9f, 0.05f})) << "scaled 2x along x";
  EXPECT_FALSE(wedge->overlapPoint({0.9f, 0.8f}));
  Bounds b = wedge->bounds();
  EXPECT_NEAR(b.size.x, 2.0f, 0.05f);
  EXPECT_NEAR(b.size.y, 1.0f, 0.05f);
}

// A belt is a collider whose surface runs: a box lying on it is carried along by friction,
// whichever of the two the physics takes as the first of the pair, on a static belt or on a
// belt body, and one that fell asleep on a belt at rest starts when the belt does.
TEST_F(Physics2DTest, ABoxOnABeltRidesAtTheBeltsSurfaceSpeed) {
  struct Case {
    float speed;
    bool beltFirst;  // the belt is made before the box
    // A component to put before the belt's collider, with its trailing comma, or empty for a
    // static belt.
    const char* beltBody;
  };
  const Case cases[] = {
      {1, true, ""},
      {-1.5f, false, ""},
      {2, false, R"({"type": "Body2D", "kinematic": true},)"},
  };
  for (const Case& c : cases) {
    std::string belt = std::string(R"({"name": "Belt", "position": [0, -0.5], "components": [)") + c.beltBody +
                       R"({"type": "BoxCollider2D", "size": [40, 1], "friction": 1, "surfaceSpeed": )" +
                       std::to_string(c.speed) + "}]}";
    std::string box = R"({"name": "Box", "position": [0, 0.5], "components": [{"type": "Body2D"},
        {"type": "BoxCollider2D", "size": [1, 1], "friction": 0.8}]})";
    load(R"({"objects": [)" + (c.beltFirst ? belt + "," + box : box + "," + belt) + "]}");
    seconds(1);
    // The first second lets the box take up the belt's speed. Only the next one is measured, so
    // the distance equals the speed.
    float from = position("Box").x;
    seconds(1);
    EXPECT_NEAR(position("Box").x - from, c.speed, 0.05f) << "at " << c.speed;
    EXPECT_NEAR(position("Box").y, 0.5f, 0.02f) << "it rides on top, at " << c.speed;
  }

  load(R"({"objects": [
    {"name": "Belt", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [40, 1], "friction": 1}]},
    {"name": "Box", "position": [0, 0.5], "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}]}]})");
  // Long enough for the box to fall asleep on the resting belt, which the last check depends on.
  seconds(2);
  ASSERT_NEAR(position("Box").x, 0, 1e-4f) << "a belt at rest carries nothing";
  object("Belt").getComponent<BoxCollider2D>()->setSurfaceSpeed(1);
  seconds(1);
  // Less than the full unit is asked for, because the box first has to speed up from rest.
  EXPECT_GT(position("Box").x, 0.7f) << "the box was asleep and woke as the belt started";
}

}  // namespace
}  // namespace rw
