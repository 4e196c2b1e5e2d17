/*
 * Replays input scripts on level0 and reads the result from the dump at chosen frames. The first
 * test stops once in the middle of the drag and again after the release, the second once before
 * the swipe and once after it. Each frames() call continues from the last, so changing one count
 * shifts every later check in that test.
 */
#include <gtest/gtest.h>

#include "tests/content/level_play.hpp"

namespace rw {
namespace {

using nlohmann::json;

// Plays the recorded scripts of level 0's two moves: laying the rope, and cutting it.
class Level0Test : public test::LevelPlayTest {
 protected:
  void SetUp() override {
    LevelPlayTest::SetUp();
    openLevel("level0", 0);
  }
};

TEST_F(Level0Test, LayingTheRopeHangsThePlayerFromThePeg) {
  play("scripts/level0_lay_rope.txt");
  frames(35);
  json handle = dumped("Handle");
  // The pointer refers into handle, so handle has to stay unchanged while preview is in use.
  const json* preview = component(handle, "LineStrip");
  ASSERT_NE(preview, nullptr) << "the rope preview exists while dragging";
  EXPECT_TRUE((*preview)["visible"].get<bool>());

  // 35 + 85 = 120 frames after play, by which time the rope is laid and the drag hint has given
  // way to the swipe hint.
  frames(85);
  json player = dumped("Player");
  const json* joint = component(player, "SpringJoint2D");
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ((*joint)["connectedBody"], "Peg");
  EXPECT_FLOAT_EQ((*joint)["distance"].get<float>(), 3);
  EXPECT_FALSE((*component(player, "Body2D"))["kinematic"].get<bool>());
  handle = dumped("Handle");
  EXPECT_EQ(component(handle, "LineStrip"), nullptr) << "the preview is gone after release";
  EXPECT_TRUE(dumped("PlayerRope")["active"].get<bool>());
  EXPECT_TRUE(dumped("SwipeHint")["active"].get<bool>());
  EXPECT_FALSE(dumped("DragHint")["active"].get<bool>());
}

TEST_F(Level0Test, SwipingAcrossTheRopeDropsThePlayer) {
  play("scripts/level0_cut_rope.txt");
  frames(239);
  // The height before the cut is the baseline: the fall is measured against it, not against a
  // fixed position.
  float hanging = dumped("Player")["position"][1].get<float>();
  EXPECT_GT(hanging, -1.5f) << "the player hangs before the swipe";
  EXPECT_NE(component(dumped("Player"), "SpringJoint2D"), nullptr);
  frames(160);
  json player = dumped("Player");
  EXPECT_EQ(component(player, "SpringJoint2D"), nullptr);
  EXPECT_LT(player["position"][1].get<float>(), hanging - 0.5f) << "it fell";
  EXPECT_FALSE(dumped("PlayerRope")["active"].get<bool>());
  EXPECT_FALSE(dumped("SwipeHint")["active"].get<bool>());
  int cuts = 0;
  json dump = dumpState(engine());
  // Each comparison adds 0 or 1; a total of exactly one also rules out a single swipe cutting
  // twice.
  for (const json& played : dump["audio"]) cuts += played["clip"] == "audio/cut.wav";
  EXPECT_EQ(cuts, 1);
}

}  // namespace
}  // namespace rw
