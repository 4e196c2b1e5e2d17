/*
 * Tests SpringJoint2D on a bob hung from a kinematic anchor or from another body, watching the
 * joint's length and the bob's height as frames pass. Frequency 0 makes the joint rigid, and a
 * higher value makes it a spring. The joint is built during a step, not when its component
 * appears, so tests run a frame or two before they ask whether it is attached. The later tests
 * follow that attachment as the joint is switched off, as either body goes away and as a body
 * comes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/physics2d/physics2d_fixture.hpp"

namespace rw {
namespace {

class Physics2DJointTest : public test::Physics2DTest {
 protected:
  // A kinematic anchor at the origin and a bob 3 units away (to its right: free to swing).
  void loadPendulum(const std::string& jointFields, const std::string& bobAt = "[3, 0]") {
    // Extra fields are pasted in after the joint's type, so the text is empty or starts with a
    // comma.
    load(R"({"objects": [
      {"name": "Anchor", "components": [{"type": "Body2D", "kinematic": true}]},
      {"name": "Bob", "position": )" + bobAt + R"(, "components": [
        {"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "SpringJoint2D")" + jointFields + R"(}]}]})");
    frames(2);  // the joint is built at the first step
    // Reset here because one test may load several pendulums, and the low point of the last must
    // not count for the next.
    lowestBob = position("Bob").y;
  }
  // Shortest and longest length of the joint over `s` seconds, looked at every frame.
  std::pair<float, float> lengthRange(float s) {
    // Starts with the bounds inverted, so the first length measured replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < std::lround(s * 60); ++i) {
      frames(1);
      float len = joint("Bob").currentLength();
      lo = std::min(lo, len);
      hi = std::max(hi, len);
      lowestBob = std::min(lowestBob, position("Bob").y);
    }
    return {lo, hi};
  }
  // The lowest height seen since the scene was loaded. lengthRange() updates it as a side result,
  // which shows that the bob really swung.
  float lowestBob = 0;
};

TEST_F(Physics2DJointTest, FrequencyZeroHoldsItsLengthWhileSwinging) {
  // To a body, and to a world point (no connected body) at the same place.
  for (const char* connected : {R"(, "connectedBody": "Anchor")", ""}) {
    loadPendulum(std::string(R"(, "frequency": 0)") + connected);
    auto [lo, hi] = lengthRange(2);
    EXPECT_GT(lo, 3 * 0.99f) << connected;
    EXPECT_LT(hi, 3 * 1.01f) << connected;
    // Released level with the anchor, a bob on a rigid joint of length 3 passes its lowest point
    // near y -3.
    EXPECT_LT(lowestBob, -2.9f) << "it swung through the bottom";
  }
}

TEST_F(Physics2DJointTest, SoftSpringOscillates) {
  // Hanging straight down at its rest length: gravity pulls it into a 1 Hz bounce.
  loadPendulum(R"(, "connectedBody": "Anchor", "frequency": 1, "dampingRatio": 0)", "[0, -3]");
  // Count the turns of the length (stretching, then shortening ...), ignoring jitter.
  float extreme = joint("Bob").currentLength();
  // Direction is 1 while stretching, -1 while shortening and 0 until the first clear movement,
  // which therefore does not count as a turn.
  int direction = 0, turns = 0;
  float lo = extreme, hi = extreme;
  for (int i = 0; i < 180; ++i) {
    frames(1);
    float len = joint("Bob").currentLength();
    lo = std::min(lo, len);
    hi = std::max(hi, len);
    // The length must differ from the last extreme by more than 0.02 to count as movement, so
    // jitter cannot produce turns.
    int now = len > extreme + 0.02f ? 1 : (len < extreme - 0.02f ? -1 : 0);
    if (now != 0) {
      if (direction != 0 && now != direction) ++turns;
      direction = now;
      extreme = len;
    } else if ((direction > 0 && len > extreme) || (direction < 0 && len < extreme)) {
      // Follows small movements in the current direction too, because near a peak the length
      // changes by less than 0.02 a frame. If it creeps from 3.48 to 3.49 the extreme becomes
      // 3.49, and a turn is counted once the length drops below 3.47.
      extreme = len;
    }
  }
  EXPECT_GT(hi - lo, 0.3f) << "a rigid joint stays within a few hundredths";
  // A 1 Hz bounce turns twice a cycle, so the three seconds watched hold about six turns; the last
  // may fall just outside.
  EXPECT_GE(turns, 5) << "stretches and springs back about once a second";
  EXPECT_LE(turns, 6);
}

TEST_F(Physics2DJointTest, LiveChangesOfDistanceAndFrequencyTakeEffect) {
  struct Case {
    const char* fields;
    float frequency, dampingRatio, distance;  // set on the live joint
  };
  for (const Case& c : {Case{R"(, "frequency": 0)", 0, 0, 1.5f},  // a rigid rope shortened
                        Case{R"(, "frequency": 1, "dampingRatio": 0.5)", 0, 0, 2}}) {  // a spring stiffened
    loadPendulum(std::string(R"(, "connectedBody": "Anchor")") + c.fields);
    // Lets the joint work with its loaded settings first, so the setters below act on one that is
    // already built and moving.
    seconds(0.5f);
    SpringJoint2D& j = joint("Bob");
    j.setDistance(c.distance);
    j.setDampingRatio(c.dampingRatio);
    j.setFrequency(c.frequency);
    // Time for the bob to be drawn in from about 3 units to the new length before the one percent
    // limits apply.
    seconds(0.5f);
    auto [lo, hi] = lengthRange(1);
    EXPECT_GT(lo, c.distance * 0.99f) << c.fields;
    EXPECT_LT(hi, c.distance * 1.01f) << c.fields;
  }
}

TEST_F(Physics2DJointTest, JointAddedByCodeTakesFieldsSetInTheSameFrameAndRemovalFreesTheBody) {
  load(R"({"objects": [
    {"name": "Anchor", "position": [0, 5], "components": [{"type": "Body2D", "kinematic": true}]},
    {"name": "Bob", "position": [0, 1], "components": [
      {"type": "Body2D", "kinematic": true}, {"type": "CircleCollider2D", "radius": 0.2}]}]})");
  frames(1);
  // What a drag handle does when a rope is laid.
  body("Bob").setKinematic(false);
  Ref<SpringJoint2D> rope = object("Bob").addComponent<SpringJoint2D>();
  rope->setConnectedBody(&body("Anchor"));
  // The anchors are 3.7 apart at this moment. With automatic distance switched off, the joint must
  // pull the bob up to 2 and not adopt the measured length.
  rope->setDistance(2);
  rope->setAutoDistance(false);
  rope->setDampingRatio(0);
  rope->setFrequency(0);
  rope->setAnchor({0, 0.3f});
  seconds(1.5f);
  EXPECT_NEAR(rope->currentLength(), 2.0f, 0.02f);
  EXPECT_NEAR(position("Bob").y, 5 - 2 - 0.3f, 0.05f) << "hangs by the anchor above its centre";

  // The Ref turns false once the component is gone, which makes the moment of removal visible to
  // the checks below.
  object("Bob").removeComponent(rope.get());
  EXPECT_TRUE(rope) << "removal waits for the end of the frame";
  frames(1);
  EXPECT_FALSE(rope);
  seconds(0.5f);
  // Half a second of free fall takes it from 2.7 to about 1.5.
  EXPECT_LT(position("Bob").y, 2.0f) << "falls once the rope is gone";
}

TEST_F(Physics2DJointTest, SwitchingTheJointOffAndOnRemovesAndRebuildsIt) {
  loadPendulum(R"(, "connectedBody": "Anchor", "frequency": 0)");
  SpringJoint2D& j = joint("Bob");
  ASSERT_TRUE(j.attached());
  j.setEnabled(false);
  EXPECT_FALSE(j.attached());
  seconds(0.5f);
  EXPECT_LT(position("Bob").y, -1.0f) << "falls straight while the joint is off";
  j.setEnabled(true);
  frames(2);
  EXPECT_TRUE(j.attached());
  // The anchor is at the origin, so the bob's distance from there is what the joint should have
  // measured: roughly 3.3 after the fall, no longer 3. The tolerance covers the frames run since
  // it was rebuilt.
  EXPECT_NEAR(j.distance(), Vec2(position("Bob").xy()).length(), 0.2f)
      << "automatic distance measures again when switched on";
}

TEST_F(Physics2DJointTest, DestroyingTheConnectedBodyTakesTheJointWithIt) {
  loadPendulum(R"(, "connectedBody": "Anchor", "frequency": 0)");
  // Destruction completes with the frame that follows, so the joint is examined only after that.
  scene().destroy(&object("Anchor"));
  frames(1);
  SpringJoint2D& j = joint("Bob");
  EXPECT_FALSE(j.attached());
  EXPECT_EQ(j.connectedBody(), nullptr);
  seconds(1);
  EXPECT_FALSE(j.attached()) << "not rebuilt to a world point";
  // While held at length 3 from the origin the bob could not get clearly below -3, so this height
  // shows that nothing holds it.
  EXPECT_LT(position("Bob").y, -3.0f) << "falls free";
  nlohmann::json dump;
  j.dumpState(dump);
  EXPECT_TRUE(dump["connectedBody"].is_null());
}

TEST_F(Physics2DJointTest, RemovingABodyLeavesItsCollidersStaticAndItsJointsWaiting) {
  // A chain of two joints: Bob hangs from Anchor and Plate from Bob. Taking away Bob's body
  // therefore hits one joint through its own body and the other through its connected body.
  load(R"({"objects": [
    {"name": "Anchor", "components": [{"type": "Body2D", "kinematic": true}]},
    {"name": "Bob", "position": [0, -2], "components": [{"type": "Body2D"}, {"type": "CircleCollider2D"},
      {"type": "SpringJoint2D", "connectedBody": "Anchor", "frequency": 0}]},
    {"name": "Plate", "position": [0, -4], "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"},
      {"type": "SpringJoint2D", "connectedBody": "Bob", "frequency": 0}]}]})");
  frames(2);
  object("Bob").removeComponent(&body("Bob"));
  frames(1);
  EXPECT_FALSE(joint("Bob").attached()) << "waits for a body of its own";
  EXPECT_FALSE(joint("Plate").attached()) << "its connected body is gone";
  EXPECT_EQ(physics().pick({0, -2}), &circle("Bob")) << "the collider stays, now static";
  seconds(1);
  EXPECT_FLOAT_EQ(position("Bob").y, -2.0f);
  EXPECT_LT(position("Plate").y, -7.0f) << "falls: its joint to Bob went with the body";

  // The joint component stayed on the object all along, so a new body is enough for it to be built
  // again without further calls.
  object("Bob").addComponent<Body2D>();
  frames(2);
  EXPECT_TRUE(joint("Bob").attached()) << "built on the new body";
  EXPECT_EQ(circle("Bob").attachedBody(), &body("Bob"));
}

TEST_F(Physics2DJointTest, DumpShowsTheJointsSettings) {
  loadPendulum(R"(, "connectedBody": "Anchor", "frequency": 2, "dampingRatio": 0.25,
                  "anchor": [0, 0.5], "connectedAnchor": [1, 0])");
  nlohmann::json dump;
  joint("Bob").dumpState(dump);
  EXPECT_EQ(dump["connectedBody"], "Anchor");
  // Bob's anchor is at (3, 0.5) and the other at (1, 0), which makes the offset (2, 0.5) and the
  // length about 2.06.
  EXPECT_NEAR(dump["distance"].get<float>(), std::hypot(2.0f, 0.5f), 1e-3f) << "measured between the anchors";
  EXPECT_EQ(dump["dampingRatio"], 0.25f);
  EXPECT_EQ(dump["frequency"], 2.0f);
  EXPECT_EQ(dump["autoDistance"], true);
  EXPECT_EQ(dump["anchor"], nlohmann::json({0.0f, 0.5f}));
  EXPECT_EQ(dump["connectedAnchor"], nlohmann::json({1.0f, 0.0f}));
}

}  // namespace
}  // namespace rw
