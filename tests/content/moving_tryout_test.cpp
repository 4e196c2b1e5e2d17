// The moving props' try-out scene, played with its script and read back through the dump.
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/content/level_play.hpp"

namespace rw {
namespace {

class MovingTryoutTest : public test::LevelPlayTest {
 protected:
  float y(const std::string& path) { return dumped(path)["position"][1].get<float>(); }
  float x(const std::string& path) { return dumped(path)["position"][0].get<float>(); }
  float ropeLength() {
    json load = dumped("Load");
    return (*component(load, "SpringJoint2D"))["distance"].get<float>();
  }
  bool active(const std::string& path) { return dumped(path)["active"].get<bool>(); }
};

TEST_F(MovingTryoutTest, TheWinchPaysOutAndHaulsInWhileTheSliderBobsAndTheBeltRuns) {
  log::clearCaptured();
  openLevel("gadgets_moving", 0);
  play("scripts/gadgets_moving.txt");
  float belt = x("Belt"), slider = y("Slider");
  frames(45);
  EXPECT_FALSE(active("Cutter")) << "the cutter rests while the wheel is held";
  frames(135);  // frame 180: the pointer has been above the wheel since frame 40
  float paidOut = ropeLength();
  EXPECT_GT(paidOut, 4 + 2.0f);
  EXPECT_LT(y("Load"), 0 - 1.5f) << "the crate came down with its rope";
  frames(145);  // frame 325: hauled in below the centre from 190 to 320, then let go
  EXPECT_LT(ropeLength(), paidOut - 2.0f);
  EXPECT_TRUE(active("Cutter")) << "back on after the release";
  EXPECT_GT(x("Belt"), belt + 0.8f * 5 - 0.1f) << "the belt ran all along";
  EXPECT_NE(y("Slider"), slider);
  EXPECT_GT(y("Rider"), -2.0f) << "the crate on the slider is still on it";
  EXPECT_TRUE(log::problems().empty()) << log::problems().front();
}

}  // namespace
}  // namespace rw
