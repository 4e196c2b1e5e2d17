// The moving props' try-out scene, played with its script and read back through the dump.
#include <gtest/gtest.h>

#include <cmath>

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
  // The belt's chevrons: each drawn within the 4 units either side of the belt's centre.
  void expectTreadInsideBelt(float beltX, const std::string& when) {
    for (int i = 1; i <= 10; ++i) {
      json mark = dumped("Belt/Tread/Chevron" + std::to_string(i));
      float x = mark["position"][0].get<float>() - beltX;
      float halfWidth = 0.12f * std::abs(mark["scale"][0].get<float>());
      EXPECT_LE(std::abs(x) + halfWidth, 4.0f + 1e-4f) << "chevron " << i << " " << when;
    }
  }
};

TEST_F(MovingTryoutTest, TheWinchPaysOutAndHaulsInWhileTheSliderBobsAndTheBeltRuns) {
  log::clearCaptured();
  openLevel("gadgets_moving", 0);
  play("scripts/gadgets_moving.txt");
  float slider = y("Slider"), cloud = x("Background/Cloud");
  frames(45);
  EXPECT_FALSE(active("Cutter")) << "the cutter rests while the wheel is held";
  frames(135);  // frame 180: the pointer has been above the wheel since frame 40
  float paidOut = ropeLength();
  EXPECT_GT(paidOut, 4 + 2.0f);
  EXPECT_LT(y("Load"), 0 - 1.5f) << "the crate came down with its rope";
  frames(145);  // frame 325: hauled in below the centre from 190 to 320, then let go
  EXPECT_LT(ropeLength(), paidOut - 2.0f);
  EXPECT_TRUE(active("Cutter")) << "back on after the release";
  EXPECT_GT(x("Background/Cloud"), cloud + 0.3f * 5 - 0.05f) << "the conveyor carried the cloud all along";
  EXPECT_NE(y("Slider"), slider);
  EXPECT_GT(y("Rider"), -2.0f) << "the crate on the slider is still on it";
  EXPECT_TRUE(log::problems().empty()) << log::problems().front();
}

TEST_F(MovingTryoutTest, TheBeltCarriesItsCrateToTheEndWhileItsTreadRunsInsideIt) {
  log::clearCaptured();
  openLevel("gadgets_moving", 0);
  float belt = x("Belt"), top = y("Belt") + 0.21f;
  frames(30);  // landed on the belt
  float parcel = x("Parcel"), mark = x("Belt/Tread/Chevron1");
  expectTreadInsideBelt(belt, "at the start");
  for (int second = 1; second <= 4; ++second) {
    frames(60);
    expectTreadInsideBelt(belt, "after " + std::to_string(second) + " s");
  }
  EXPECT_NEAR(x("Parcel") - parcel, 0.8f * 4, 0.1f) << "the crate rides at the belt's speed";
  EXPECT_NEAR(y("Parcel"), top + 0.5f, 0.03f) << "on top of the belt";
  EXPECT_NE(x("Belt/Tread/Chevron1"), mark) << "the tread runs";
  EXPECT_EQ(x("Belt"), belt) << "the belt itself stays put";
  frames(420);  // 11.5 s in: carried past the belt's end
  EXPECT_GT(x("Parcel"), belt + 4.25f);
  EXPECT_LT(y("Parcel"), top) << "it dropped off the end onto the ground";
  EXPECT_TRUE(log::problems().empty()) << log::problems().front();
}

}  // namespace
}  // namespace rw
