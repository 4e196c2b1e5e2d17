// The gadgets' try-out scenes, played with their scripts and read back through the dump.
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/content/level_play.hpp"

namespace rw {
namespace {

// Reads everything from a fresh dump at each call, so a value saved before frames() stays as the
// baseline for a later comparison.
class GadgetsTryoutTest : public test::LevelPlayTest {
 protected:
  void SetUp() override {
    LevelPlayTest::SetUp();
    log::clearCaptured();
  }
  // Looks through the object list itself, because a bomb's blast removes objects and their absence
  // is an expected answer here.
  bool present(const std::string& path) {
    json dump = dumpState(engine());
    for (const json& o : dump["objects"])
      if (o["path"] == path) return true;
    return false;
  }
  float x(const std::string& path) { return dumped(path)["position"][0].get<float>(); }
  float y(const std::string& path) { return dumped(path)["position"][1].get<float>(); }
  // The bomb under Stand is a "bomb" component and the other one a "bomb13", so the path decides
  // which to look for. Without that component the answer is false.
  bool exploding(const std::string& path) {
    json object = dumped(path);
    const json* bomb = component(object, path.starts_with("Stand") ? "bomb" : "bomb13");
    return bomb && (*bomb)["fields"]["explosion"].get<bool>();
  }
};

TEST_F(GadgetsTryoutTest, EachBombGoesOffAtItsOwnTapAndClearsItsCorner) {
  openLevel("gadgets_bombs", 0);
  play("scripts/gadgets_bombs.txt");
  float crateA = x("CrateA"), crateC = x("CrateC"), tower = x("TowerA");
  frames(59);
  EXPECT_FALSE(exploding("Stand/Bomb")) << "the swipe over it set nothing off";
  frames(40);  // the left bomb was tapped through the resting cutter at frame 60
  EXPECT_FALSE(present("Stand")) << "stand, bomb and wall are gone";
  EXPECT_FALSE(present("Wall"));
  EXPECT_LT(x("CrateA"), crateA - 0.3f) << "thrown to the left";
  EXPECT_LT(x("CrateC"), crateC - 0.3f) << "the top crate too";
  // Asserted, since the next check reads this object and would mean nothing if the first blast had
  // taken it too.
  ASSERT_TRUE(present("Rock/Bomb"));
  EXPECT_FALSE(exploding("Rock/Bomb")) << "it listens to another name";
  frames(100);
  EXPECT_FALSE(present("Rock"));
  EXPECT_FALSE(present("Sign"));
  EXPECT_GT(x("TowerA"), tower + 0.3f);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log::problems().empty()) << log::problems().front();
}

TEST_F(GadgetsTryoutTest, EachPropStopsAtBothEndsOfItsTravel) {
  openLevel("gadgets_props", 0);
  long long last = play("scripts/gadgets_props.txt");
  // At 320 x 180 the travel is the same stretch of the picture as at 1280 x 720.
  const struct {
    int frame;
    const char* prop;
    float at;
    bool vertical;
  } checks[] = {
      {55, "Lift", 3.583f, true},       {85, "Lift", -3.833f, true},
      {130, "CrateMiddle", -3.333f, false}, {150, "CrateMiddle", 3.333f, false},
      {200, "CrateRight", 0, false},    {225, "CrateRight", 8.333f, false},
  };
  // Counting starts at 1, so the first step runs 55 - 1 = 54 frames and the second 85 - 55 = 30.
  // The rows must therefore stay in ascending frame order.
  long long done = 1;
  for (const auto& c : checks) {
    SCOPED_TRACE(std::string(c.prop) + " at frame " + std::to_string(c.frame));
    frames(static_cast<int>(c.frame - done));
    done = c.frame;
    EXPECT_NEAR(c.vertical ? y(c.prop) : x(c.prop), c.at, 0.07f);
    // The other axis must not move: x = -6 for the lift, y = -1 for CrateMiddle and 2.5 for
    // CrateRight. Index 5 is the letter after "Crate"; the vertical case is decided first, as
    // "Lift" is too short for it.
    EXPECT_NEAR(c.vertical ? x(c.prop) : y(c.prop), c.vertical ? -6 : (c.prop[5] == 'M' ? -1 : 2.5f), 1e-3);
  }
  frames(static_cast<int>(last - done + 5));
  EXPECT_FALSE(dumped("LiftHint")["active"].get<bool>()) << "the hint went at the first drag";
  EXPECT_NEAR(y("Lift"), 0.5f, 0.07f) << "left where it was let go";
  EXPECT_TRUE(log::problems().empty()) << log::problems().front();
}

}  // namespace
}  // namespace rw
