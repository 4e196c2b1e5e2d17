// The moving props and the winch wheel: each class under its scene name with its fields in
// order; the conveyors' travel and wrap; the slider's bob; the followers' windows; the rope
// re-anchor and pin; the floating hook; the winch wheel's rope at its bounds both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/actors/conveyor.hpp"
#include "game/actors/slider.hpp"
#include "game/actors/winch_wheel.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/script_play.hpp"

namespace rw::game {
namespace {

constexpr float kFrame = Engine::kHeadlessFrame;

TEST(MovingPropTypes, EachClassLoadsByItsSceneNameWithItsFieldsInDeclaredOrder) {
  registerGameTypes();
  struct Case {
    const char* name;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"movement", {"speed", "stillcon", "line", "temp"}},
      {"movement1", {"speed", "temp"}},
      {"movement2", {"speed", "temp"}},
      {"SLIDER", {"maxSpeed", "startPosition"}},
      {"flowing", {"LockedY", "LockedZ", "player", "target"}},
      {"flowing1", {"LockedY", "LockedZ", "player", "target"}},
      {"joint", {"pl"}},
      {"check", {"hook", "Player"}},
      {"testing",
       {"box", "mousePos", "knife", "screenPos", "RoateSpeed", "isRotated", "isStarted", "yxiz", "oldRotation",
        "spring1"}},
      {"test111", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TypeInfo* type = TypeRegistry::instance().find(c.name);
    ASSERT_NE(type, nullptr);
    std::vector<std::string> got;
    for (const FieldInfo& f : type->fields) got.push_back(f.name);
    EXPECT_EQ(got, c.fields);
  }
}

class MovingPropTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    log::clearCaptured();
  }
  Vec3 at(const std::string& name) { return object(name).transform().position(); }
  void play(const std::string& script) { test::playFromNextFrame(engine(), script); }
};

TEST_F(MovingPropTest, ConveyorsMoveInsideTheirWindowAndWrapPastIt) {
  struct Case {
    const char* member;
    Vec3 start;
    float speed;
    int frames;
    Vec3 expected;
  };
  const Case cases[] = {
      // One second at 1 unit per second, along the member's axis only.
      {"movement", {0, 2, 1}, 1, 60, {1, 2, 1}},
      {"movement1", {3, 0, 0}, 1, 60, {3, 1, 0}},
      {"movement2", {-5, 2, 0}, 1, 60, {-4, 2, 0}},
      // Past the upper bound: wrapped on the first frame, then carried on from there.
      {"movement", {25, 2, 0}, 1, 1, {-16, 2, 0}},
      {"movement", {25, 2, 0}, 1, 61, {-15, 2, 0}},
      {"movement1", {3, 30.5f, 0}, 1, 1, {3, -11, 0}},
      {"movement2", {30, 2, 0}, 1, 1, {-15.99f, 2, 0}},
      // Out of the window and not past the wrap, or at or below -60: it stays.
      {"movement1", {3, 30, 0}, 1, 10, {3, 30, 0}},
      {"movement", {-60, 2, 0}, 1, 10, {-60, 2, 0}},
      {"movement1", {3, -70, 0}, 1, 10, {3, -70, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " from " + log::vectorText(c.start) + " for " + std::to_string(c.frames));
    load(R"({"objects": [{"name": "Belt", "position": )" + nlohmann::json({c.start.x, c.start.y, c.start.z}).dump() +
         R"(, "components": [{"type": ")" + c.member + R"(", "speed": )" + std::to_string(c.speed) + "}]}]}");
    frames(c.frames);
    Vec3 p = at("Belt");
    EXPECT_NEAR(p.x, c.expected.x, 1e-3);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4);
  }
}

// A belt 4 units long with marks 1 unit apart: they run with the surface either way, wrap round
// inside the belt, point the way the top runs and narrow to nothing at the ends.
TEST_F(MovingPropTest, TheBeltsTreadRunsWithItsSurfaceAndWrapsInsideIt) {
  struct Case {
    float speed;
    int frames;
    float firstMarkAt;  // starts at -1.5
  };
  const Case cases[] = {
      {1, 30, -1},        // half a unit to the right
      {1, 150, 1},        // 2.5 units: past the right end, round from the left
      {-1.5f, 60, 1},     // 1.5 units to the left: round from the right
      {0, 60, -1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.speed) + " for " + std::to_string(c.frames) + " frames");
    load(R"({"objects": [{"name": "Belt", "components": [
        {"type": "BoxCollider2D", "size": [4, 0.4], "surfaceSpeed": )" + std::to_string(c.speed) + R"(},
        {"type": "BeltTread", "tread": "Belt/Tread", "length": 4}],
      "children": [{"name": "Tread", "children": [
        {"name": "M1", "position": [-1.5, 0, 0]}, {"name": "M2", "position": [-0.5, 0, 0]},
        {"name": "M3", "position": [0.5, 0, 0]}, {"name": "M4", "position": [1.5, 0, 0]}]}]}]})");
    frames(c.frames);
    EXPECT_NEAR(at("Belt/Tread/M1").x, c.firstMarkAt, 1e-3);
    for (const char* mark : {"Belt/Tread/M1", "Belt/Tread/M2", "Belt/Tread/M3", "Belt/Tread/M4"}) {
      float x = at(mark).x, width = object(mark).transform().localScale().x;
      EXPECT_LE(std::abs(x), 2.0f) << mark;
      EXPECT_LE(std::abs(width), std::min(1.0f, (2 - std::abs(x)) / 0.3f) + 1e-4f) << mark << " narrows at the ends";
      EXPECT_EQ(width < 0, c.speed < 0) << mark << " points the way the top runs";
    }
  }
}

TEST_F(MovingPropTest, MovementLetsGoOfTheStillRopeOnlyOnceBothRopesExistPastFourAndAHalf) {
  struct Case {
    const char* label;
    float startX;
    bool ownJoint, stillJoint;
    bool released;
  };
  const Case cases[] = {
      {"both ropes, past 4.5", 4.6f, true, true, true},
      {"both ropes, short of 4.5", 4.4f, true, true, false},
      {"no rope of its own", 4.6f, false, true, false},
      {"no rope on stillcon", 4.6f, true, false, false},
  };
  auto joint = [](bool on) {
    return on ? std::string(R"(, {"type": "SpringJoint2D", "connectedAnchor": [0, 5]})") : std::string();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    load(R"({"objects": [
      {"name": "Belt", "position": [)" + std::to_string(c.startX) + R"(, 0, 0], "components": [
        {"type": "Body2D", "kinematic": true})" + joint(c.ownJoint) + R"(,
        {"type": "movement", "speed": 0.1, "stillcon": "Still", "line": "Line"}]},
      {"name": "Still", "position": [0, 2, 0], "components": [{"type": "Body2D"})" + joint(c.stillJoint) + R"(]},
      {"name": "Line"}]})");
    frames(2);
    EXPECT_EQ(object("Still").getComponent<SpringJoint2D>() == nullptr, c.released || !c.stillJoint);
    EXPECT_EQ(object("Line").activeSelf(), !c.released);
    EXPECT_GT(at("Belt").x, c.startX) << "it keeps moving either way";
  }
}

TEST_F(MovingPropTest, TheSliderBobsAboutItsStartHeightAtThreeRadiansASecond) {
  load(R"({"objects": [{"name": "Slider", "position": [2, -1, 4], "components": [
    {"type": "SLIDER", "maxSpeed": 7}]}]})");
  frames(1);
  EXPECT_EQ(object("Slider").getComponent<Slider>()->maxSpeed, 3) << "whatever the scene said";
  float low = 10, high = -10;
  // Two full periods, frame by frame, against the clock the engine kept.
  for (int i = 0; i < 252; ++i) {
    frames(1);
    Vec3 p = at("Slider");
    double t = engine().time().time();
    ASSERT_NEAR(p.y, -1 + std::sin(t * 3), 1e-4) << "frame " << i;
    ASSERT_FLOAT_EQ(p.x, 2);
    ASSERT_FLOAT_EQ(p.z, 0) << "its depth is forced to 0";
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  EXPECT_NEAR(high, 0, 1e-3);
  EXPECT_NEAR(low, -2, 1e-3);
  // A slider moved sideways by something else bobs on where it was put.
  object("Slider").transform().setPosition({5, 9, 0});
  frames(1);
  EXPECT_FLOAT_EQ(at("Slider").x, 5);
  EXPECT_NEAR(at("Slider").y, -1 + std::sin(engine().time().time() * 3), 1e-4);
}

TEST_F(MovingPropTest, FollowersTakeThePlayersXOnlyInsideTheirWindow) {
  struct Case {
    const char* member;
    float playerX;
    Vec3 expected;  // after two frames, the follower authored at (20, 20, 20)
  };
  const Case cases[] = {
      {"flowing", 4, {4, 3, -1}},
      {"flowing", 1, {-0.5f, 3, -1}},  // the edge is outside: it stays where its start put it
      {"flowing", 7, {-0.5f, 3, -1}},
      {"flowing1", 11, {11, 3, -1}},
      {"flowing1", 2, {20, 20, 20}},  // flowing1 does not place itself
      {"flowing1", 12, {20, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " with the player at " + std::to_string(c.playerX));
    load(R"({"objects": [
      {"name": "Player", "position": [)" + std::to_string(c.playerX) + R"(, 0, 0]},
      {"name": "Follower", "position": [20, 20, 20], "components": [
        {"type": ")" + c.member + R"(", "LockedY": 3, "LockedZ": -1, "player": "Player"}]}]})");
    frames(2);
    Vec3 p = at("Follower");
    EXPECT_NEAR(p.x, c.expected.x, 1e-4);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4);
  }
}

TEST_F(MovingPropTest, JointReanchorsItsRopeAndPinsTheBodyHalfASecondLater) {
  load(R"({"objects": [
    {"name": "Holder", "position": [0, 4, 0], "components": [
      {"type": "Body2D", "kinematic": true}, {"type": "joint", "pl": "Crate"}]},
    {"name": "Crate", "position": [0, 0, 0], "components": [{"type": "Body2D"}]}]})");
  frames(40);
  EXPECT_FALSE(Body2D::of(object("Crate")).isKinematic()) << "no rope yet, nothing pinned";
  auto* rope = object("Holder").addComponent<SpringJoint2D>();
  rope->setConnectedBody(&Body2D::of(object("Crate")));
  frames(1);
  EXPECT_EQ(rope->connectedAnchor(), (Vec2{0, 1.2f}));
  // 0.5 s is 30 frames of 1/60 s; the first wait began in the frame the rope was first seen.
  frames(28);
  EXPECT_FALSE(Body2D::of(object("Crate")).isKinematic());
  frames(2);
  EXPECT_TRUE(Body2D::of(object("Crate")).isKinematic());
}

TEST_F(MovingPropTest, CheckFloatsThePlayerWhileItsHookHoldsARope) {
  load(R"({"objects": [
    {"name": "Hook", "components": [{"type": "Body2D", "kinematic": true}]},
    {"name": "Player", "position": [0, -3, 0], "components": [{"type": "Body2D", "gravityScale": 2}]},
    {"name": "Check", "components": [{"type": "check", "hook": "Hook", "Player": "Player"}]}]})");
  frames(1);
  EXPECT_FLOAT_EQ(Body2D::of(object("Player")).gravityScale(), 1);
  auto* rope = object("Hook").addComponent<SpringJoint2D>();
  rope->setConnectedBody(&Body2D::of(object("Player")));
  frames(1);
  EXPECT_FLOAT_EQ(Body2D::of(object("Player")).gravityScale(), -0.5f);
  float y = at("Player").y;
  object("Hook").removeComponent(rope);
  frames(30);
  EXPECT_FLOAT_EQ(Body2D::of(object("Player")).gravityScale(), 1);
  EXPECT_LT(at("Player").y, y) << "falls again once the rope is cut";
}

// A wheel at the origin, the rope of `Box` hanging from a fixed point, and a cutter.
class WinchWheelTest : public MovingPropTest {
 protected:
  void loadWinch(bool rope = true, float length = 5) {
    std::string joint = rope ? R"(, {"type": "SpringJoint2D", "autoDistance": false, "frequency": 0,
        "connectedAnchor": [6, 4], "distance": )" + std::to_string(length) + "}"
                             : "";
    load(R"({"objects": [
      {"name": "Wheel", "position": [0, 0, 0], "components": [
        {"type": "Body2D", "kinematic": true}, {"type": "CircleCollider2D", "radius": 1},
        {"type": "testing", "box": "Box", "knife": "Knife"}]},
      {"name": "Box", "position": [6, 0, 0], "components": [{"type": "Body2D"})" + joint + R"(]},
      {"name": "Knife"}]})");
    frames(1);
  }
  WinchWheel& wheel() { return *object("Wheel").getComponent<WinchWheel>(); }
  float length() { return object("Box").getComponent<SpringJoint2D>()->distance(); }
};

TEST_F(WinchWheelTest, LongTurnsBothWaysStopTheRopeAtItsBounds) {
  struct Case {
    const char* label;
    const char* pointer;  // held there, in world units around the wheel
    float low, high;      // where the rope ends up
  };
  const Case cases[] = {
      // Twenty seconds each way: far more than the 13.1 units between the bounds.
      {"above the centre pays out", "0.5 3", WinchWheel::kMaxLength - kFrame, WinchWheel::kMaxLength},
      {"below the centre reels in", "0.5 -3", WinchWheel::kMinLength, WinchWheel::kMinLength + kFrame},
  };
  loadWinch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    play(std::string("at 0 wdown 0 0\nat 1 wmove ") + c.pointer);
    frames(1200);
    EXPECT_GE(length(), c.low - 1e-4);
    EXPECT_LE(length(), c.high + 1e-4);
    EXPECT_TRUE(wheel().isStarted);
    EXPECT_FALSE(object("Knife").activeSelf()) << "turning the wheel cuts nothing";
    play(std::string("at 0 wup ") + c.pointer);
    frames(1);
  }
}

TEST_F(WinchWheelTest, TheRopeFollowsThePointersSideAtOneUnitPerSecond) {
  loadWinch(true, 5);
  play("at 0 wdown 0 0\nat 1 wmove -2 1\nat 61 wmove 2 -1");
  frames(61);
  EXPECT_NEAR(length(), 6, 2 * kFrame) << "a second above the centre, left or right of it";
  frames(30);
  EXPECT_NEAR(length(), 5.5f, 2 * kFrame) << "half a second below";
  float turned = object("Wheel").transform().rotation().zDegrees();
  EXPECT_GT(std::abs(turned), 1.0f) << "the wheel turned with the pointer";
}

TEST_F(WinchWheelTest, ReleaseSwitchesTheCutterOnAndTheWheelRightsItself) {
  loadWinch();
  object("Knife").setActive(false);  // off before the press: on after the release all the same
  play("at 0 wdown 0.5 0.5\nat 1 wmove 3 0.5\nat 10 wmove 0.5 3\nat 20 wup 0.5 3");
  frames(15);
  EXPECT_TRUE(wheel().isRotated);
  EXPECT_GT(object("Wheel").transform().rotation().zDegrees(), 1.0f);
  frames(6);
  EXPECT_FALSE(wheel().isRotated);
  EXPECT_FALSE(wheel().isStarted);
  EXPECT_TRUE(object("Knife").activeSelf());
  frames(30);
  EXPECT_NEAR(object("Wheel").transform().rotation().zDegrees(), 0, 1e-3) << "upright again";
}

TEST_F(WinchWheelTest, WithoutARopeOnBoxTheWheelTurnsAndNothingElse) {
  loadWinch(false);
  play("at 0 wdown 0 0\nat 1 wmove 0 3");
  frames(30);
  EXPECT_TRUE(wheel().isStarted);
  EXPECT_EQ(object("Box").getComponent<SpringJoint2D>(), nullptr);
}

}  // namespace
}  // namespace rw::game
