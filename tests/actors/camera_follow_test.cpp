#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/actors/camera_follow.hpp"
#include "platform/core/log.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game {
namespace {

// A camera object with a follower and a target; the first physics step comes in frame 2.
class CameraFollowTest : public test::GameTest {
 protected:
  void loadRig(const char* follower, Vec3 camera, Vec3 target) {
    auto v = [](Vec3 p) {
      return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    };
    load(R"({"objects": [
      {"name": "Target", "position": )" + v(target) + R"(},
      {"name": "Camera", "position": )" + v(camera) + R"(,
       "components": [{"type": "MainCamera"}, {"type": ")" + follower + R"(", "target": "Target"}]}]})");
  }
  void oneStep() { frames(2); }
  Vec3 cameraPosition() { return object("Camera").transform().position(); }
};

// Each case in a fresh engine, so that its first physics step comes in its frame 2.
struct FollowCase {
  const char* what;
  Vec3 camera, target;
  bool moves;      // CameraFollow: whether the step moves the camera at all
  float x, y;      // CameraFollow1: the position after one step
  size_t debugLines;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.what; }

class CameraFollowWindowTest : public CameraFollowTest, public ::testing::WithParamInterface<FollowCase> {};
class CameraFollow1WindowTest : public CameraFollowTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowWindowTest, MovesOnlyWhileItsGoalXIsInsideTheWindow) {
  constexpr float dt = 1.0f / 60;
  const FollowCase& c = GetParam();
  CameraFollow::movement = 0;
  loadRig("CameraFollow", c.camera, c.target);
  oneStep();
  Vec3 p = cameraPosition();
  if (!c.moves) {
    EXPECT_EQ(p, c.camera);
    EXPECT_EQ(CameraFollow::movement, 0);
    return;
  }
  EXPECT_EQ(CameraFollow::movement, 1);
  EXPECT_NEAR(p.x, c.camera.x + 1.25f * (c.target.x - c.camera.x) * dt, 1e-4);
  EXPECT_NEAR(p.y, c.camera.y + 0.25f * (-0.04f - c.camera.y), 1e-4) << "height goal is always -0.04";
  EXPECT_FLOAT_EQ(p.z, c.camera.z);
}

INSTANTIATE_TEST_SUITE_P(CameraFollow, CameraFollowWindowTest, ::testing::Values(
    FollowCase{"goal inside (0, 9)", {2, 1, -10}, {6, 1, 0}, true},
    FollowCase{"goal right of 9: stays at its last place", {8.9f, 0, -10}, {20, 0, 0}, false},
    FollowCase{"goal left of 0", {0.1f, 0, -10}, {-10, 0, 0}, false},
    FollowCase{"target at the camera's x and y: no sideways motion", {3, 2, -10}, {3, 2, 0}, true}));

TEST_P(CameraFollow1WindowTest, ClampsItsGoalAndTakesOneOrTwoQuarterSteps) {
  const FollowCase& c = GetParam();
  loadRig("CameraFollow1", c.camera, c.target);
  log::clearCaptured();
  oneStep();
  Vec3 p = cameraPosition();
  EXPECT_NEAR(p.x, c.x, 1e-4);
  EXPECT_NEAR(p.y, c.y, 1e-4);
  EXPECT_FLOAT_EQ(p.z, c.camera.z);
  EXPECT_EQ(log::debugLines().size(), c.debugLines);
}

INSTANTIATE_TEST_SUITE_P(CameraFollow1, CameraFollow1WindowTest, ::testing::Values(
    // goal x -3.75 clamps to 0.2: one quarter step
    FollowCase{"far left eases toward 0.2", {5, 3, -10}, {-100, 3, 0}, true, 3.8f, 3, 0},
    // goal x 47.83 is logged and clamps to 35: one quarter step
    FollowCase{"far right eases toward 35", {34, 3, -10}, {200, 3, 0}, true, 34.25f, 3, 1},
    // goal x 20.5: a quarter step in the (10, 35) band and another for the height band
    FollowCase{"between 10 and 35: two steps", {20, 3, -10}, {26, 3, 0}, true, 20.21875f, 3, 0},
    // goal x 5.1667: one step
    FollowCase{"left of 10: one step", {5, 3, -10}, {7, 3, 0}, true, 5.0416667f, 3, 0},
    // goal height 17 is outside (-0.5, 16): only the band step
    FollowCase{"goal above 16: band step only", {20, 17, -10}, {26, 17, 0}, true, 20.125f, 17, 0},
    // goal height -1 and x left of 10: no step at all
    FollowCase{"goal below -0.5 left of 10: none", {5, -1, -10}, {7, -1, 0}, false, 5, -1, 0}));

TEST_F(CameraFollowTest, CameraFollow1KeepsEasingTowardItsLastGoalWithoutATarget) {
  loadRig("CameraFollow1", {20, 3, -10}, {26, 3, 0});
  oneStep();
  engine().destroy(&object("Target"));
  frames(1);  // the destroy applies at the end of this frame
  float goal = object("Camera").getComponent<CameraFollow1>()->targetPos.x;
  float before = cameraPosition().x;
  ASSERT_GT(goal, before);
  frames(60);
  EXPECT_EQ(object("Camera").getComponent<CameraFollow1>()->targetPos.x, goal);
  EXPECT_NEAR(cameraPosition().x, goal, 1e-3);
}

}  // namespace
}  // namespace rw::game
