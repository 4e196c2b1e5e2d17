/*
 * Loads small JSON scenes, lets simulated time pass and checks where Body2D leaves its objects and
 * how fast they move. Data flows both ways: a step writes the body's position back to the
 * transform, while a transform set by code or by a moving parent moves the body. Most checks run
 * whole frames through seconds(); those that need an exact amount of motion call step() with a
 * fixed time instead. A collider whose object has no Body2D is static, which is how the floors are
 * made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/physics2d/physics2d_fixture.hpp"

namespace rw {
namespace {

using test::Physics2DTest;
// Used only for the expected fall: half of 9.81 times one second squared is about 4.9 units.
constexpr float kGravity = 9.81f;

// The floor is 1 high and centred at -0.5, so its top is y 0 and a ball of radius 0.5 comes to
// rest with its centre at 0.5.
TEST_F(Physics2DTest, BodyFallsUnderGravityAndLandsOnStaticBox) {
  load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
    {"name": "Ball", "position": [0, 10], "components": [
      {"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})");
  seconds(1);
  float fallen = 10 - position("Ball").y;
  // The tolerance allows for the difference between stepped integration and the exact formula. The
  // ball is still in the air here, near y 5.
  EXPECT_NEAR(fallen, 0.5f * kGravity, 0.5f) << "about half g t^2 after one second";
  EXPECT_LT(body("Ball").velocity().y, -9.0f);

  // The 9.5 units down to rest take about 1.4 seconds, so four seconds in all leave time for it to
  // settle.
  seconds(3);
  EXPECT_NEAR(position("Ball").y, 0.5f, 0.02f) << "rests on the floor's top";
  EXPECT_NEAR(position("Ball").x, 0.0f, 1e-3f);
  EXPECT_NEAR(body("Ball").velocity().y, 0.0f, 0.05f);
}

TEST_F(Physics2DTest, KinematicBodyIgnoresGravityAndMovesByItsVelocity) {
  load(R"({"objects": [{"name": "Lift", "position": [0, 5, 2], "components": [
    {"type": "Body2D", "kinematic": true, "velocity": [2, 0]}, {"type": "CircleCollider2D"}]}]})");
  seconds(1);
  EXPECT_NEAR(position("Lift").x, 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(position("Lift").y, 5.0f);
  EXPECT_FLOAT_EQ(position("Lift").z, 2.0f) << "write-back keeps the depth";

  // Handed over to physics it falls; made kinematic again it is held where it is.
  body("Lift").setKinematic(false);
  // Half a second of falling covers about 1.2 units, from 5 to roughly 3.8.
  seconds(0.5f);
  EXPECT_LT(position("Lift").y, 4.5f);
  body("Lift").setKinematic(true);
  Vec3 held = position("Lift");
  seconds(0.5f);
  // Becoming kinematic has to clear the speed gained in the fall; otherwise the body would go on
  // drifting, since kinematic bodies move by their velocity.
  EXPECT_EQ(body("Lift").velocity(), Vec2(0, 0));
  EXPECT_NEAR(position("Lift").y, held.y, 1e-4f);
}

TEST_F(Physics2DTest, MassScalesForcesAndImpulses) {
  load(R"({"objects": [{"name": "Puck", "components": [
    {"type": "Body2D", "mass": 2, "gravityScale": 0}, {"type": "BoxCollider2D", "density": 7}]}]})");
  Body2D& puck = body("Puck");
  EXPECT_FLOAT_EQ(puck.mass(), 2.0f) << "the configured mass, not area x density";
  puck.addForce({10, 0});  // acts through one step: dv = F / m * dt
  // A single step of known length makes the result exact: 10 / 2 * 0.02 = 0.1.
  engine().physics2d().step(0.02f);
  EXPECT_NEAR(puck.velocity().x, 0.1f, 1e-4f);
  puck.addForce({1, 0}, Body2D::ForceMode::Impulse);
  // An impulse changes the velocity at once, without a step: 1 / 2 = 0.5 on top of the 0.1 already
  // there.
  EXPECT_NEAR(puck.velocity().x, 0.6f, 1e-4f);

  nlohmann::json dump;
  puck.dumpState(dump);
  EXPECT_EQ(dump["kinematic"], false);
  EXPECT_NEAR(dump["velocity"][0].get<float>(), 0.6f, 1e-4f);
  EXPECT_EQ(dump["mass"], 2.0f);
  EXPECT_EQ(dump["gravityScale"], 0.0f);
}

TEST_F(Physics2DTest, TransformMovedByCodeTeleportsBodyKeepingVelocity) {
  load(R"({"objects": [{"name": "Ball", "position": [0, 0], "components": [
    {"type": "Body2D"}, {"type": "CircleCollider2D"}]}]})");
  seconds(0.5f);
  // Negative, as the ball is falling. It is kept to show that the teleport neither stops nor
  // restarts the motion.
  float speed = body("Ball").velocity().y;
  object("Ball").transform().setPosition({10, 20, 0});
  object("Ball").transform().setEulerAngles({0, 0, 90});
  EXPECT_EQ(body("Ball").position(), Vec2(10, 20)) << "queries see the move before the next step";
  engine().physics2d().step(0.02f);
  EXPECT_NEAR(position("Ball").x, 10.0f, 1e-4f);
  // One step at about -4.9 units per second moves it some 0.1 down from 20. The gravity added
  // within that step stays inside the tolerance.
  EXPECT_NEAR(position("Ball").y, 20.0f + speed * 0.02f, 0.01f);
  EXPECT_NEAR(object("Ball").transform().eulerAngles().z, 90.0f, 0.01f);
  EXPECT_LT(body("Ball").velocity().y, speed) << "still falling as fast as before";
}

TEST_F(Physics2DTest, ChildrenFollowTheirMovingParent) {
  // A falling crate with a child whose collider (static: the child has no body) overlaps the
  // crate, and a plain parent moved by code with a kinematic body below it.
  load(R"({"objects": [
    {"name": "Crate", "position": [0, 0], "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}],
     "children": [{"name": "Sensor", "position": [0.6, 0],
                   "components": [{"type": "CircleCollider2D", "radius": 0.3}]}]},
    {"name": "Rig", "position": [20, 0], "children": [{"name": "Arm", "position": [1, 0],
      "components": [{"type": "Body2D", "kinematic": true}, {"type": "CircleCollider2D"}]}]}]})");
  seconds(1);
  Vec3 crate = position("Crate");
  EXPECT_LT(crate.y, -4.0f);
  EXPECT_NEAR(crate.x, 0.0f, 1e-4f) << "its own child's collider does not push it";
  Vec3 sensor = position("Crate/Sensor");
  EXPECT_NEAR(sensor.x, crate.x + 0.6f, 1e-4f);
  EXPECT_NEAR(sensor.y, crate.y, 1e-4f);
  auto* sensorCollider = object("Crate/Sensor").getComponent<CircleCollider2D>();
  // The child has no body that the simulation could move, so its shape has to be carried along
  // whenever the parent's transform is written back.
  EXPECT_TRUE(sensorCollider->overlapPoint(sensor.xy())) << "the static collider went along";

  object("Rig").transform().setPosition({30, 5, 0});
  seconds(0.1f);
  // The arm sits 1 to the right of its parent, so moving the rig to (30, 5) must bring the body to
  // (31, 5), although the arm's own local position never changed.
  EXPECT_NEAR(body("Rig/Arm").position().x, 31.0f, 1e-4f);
  EXPECT_NEAR(body("Rig/Arm").position().y, 5.0f, 1e-4f);
}

TEST_F(Physics2DTest, SwitchedOffBodyLeavesTheWorldAndComesBackWhereItsTransformIs) {
  load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
    {"name": "Ball", "position": [0, 3], "components": [{"type": "Body2D"}, {"type": "CircleCollider2D"}]},
    {"name": "Post", "position": [5, 3], "components": [{"type": "BoxCollider2D"}]}]})");
  // Switched off before any frame has run, so neither object gets a chance to move first.
  object("Ball").setActive(false);
  object("Post").setActive(false);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(position("Ball").y, 3.0f);
  EXPECT_EQ(physics().pick({5, 3}), nullptr) << "an inactive object's static collider is gone";

  // Moved while out of the world. On its return the body must start from here and not from where
  // it was switched off.
  object("Ball").transform().setPosition({-4, 6, 0});
  object("Ball").setActive(true);
  object("Post").setActive(true);
  // Checked with no step in between: switching an object on makes its collider available to
  // queries at once.
  EXPECT_EQ(physics().pick({5, 3}), object("Post").getComponent<Collider2D>());
  seconds(3);
  EXPECT_NEAR(position("Ball").x, -4.0f, 1e-3f);
  EXPECT_NEAR(position("Ball").y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace rw
