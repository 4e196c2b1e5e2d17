/*
 * Loads the scene named sandbox afresh for each test, steps it a set number of frames and reads
 * positions and root names from the live scene. One test leaves the physics alone; the other hands
 * play() a tap script first, as the input must be in place before the frames that act on it.
 */
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw {
namespace {

class SandboxTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    log::clearCaptured();
    ASSERT_EQ(engine().scenes().loadNow("sandbox"), "");
  }
  void play(const std::string& script) {
    // The parser returns a variant, so the check has to come before std::get, which throws when
    // the events are not what it holds.
    auto parsed = parseInputScript(script);
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(parsed));
    engine().input().setScript(std::get<std::vector<InputEvent>>(parsed));
  }
  size_t rootsNamed(const std::string& name) {
    size_t n = 0;
    for (GameObject* o : scene().roots()) n += o->name() == name;
    return n;
  }
};

TEST_F(SandboxTest, BodiesFallAndSettleWhileTheRopesHold) {
  float ballStart = object("Falling/BallA").transform().position().y;
  float rigidLength = 2.6f;
  // Eight samples over 240 frames catch a stretch in mid-swing as well as at rest; 1 % of 2.6
  // allows 0.026 units either way.
  for (int i = 0; i < 8; ++i) {
    frames(30);
    Vec3 ball = object("RigidBall").transform().position();
    Vec3 pin = object("RigidPin").transform().position();
    EXPECT_NEAR((ball - pin).length(), rigidLength, rigidLength * 0.01f) << "the rigid rope keeps its length";
  }
  EXPECT_LT(object("Falling/BallA").transform().position().y, ballStart - 3) << "the ball fell";
  EXPECT_GT(object("Falling/BallA").transform().position().y, -3.5f) << "and landed on the ground";
  EXPECT_TRUE(log::problems().empty()) << log::problems().front();
}

TEST_F(SandboxTest, TheButtonDropsACrateEachClick) {
  play("at 5 tap Canvas/Drop\nat 20 tap Canvas/Drop\n");
  frames(30);
  EXPECT_EQ(rootsNamed("Crate"), 2u);
}

}  // namespace
}  // namespace rw
