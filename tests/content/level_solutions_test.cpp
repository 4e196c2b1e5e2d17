// Every level is won by its recorded solution, the same way every run, and lost by a fall into
// its deadly zone, which fades back into the level.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/fader.hpp"
#include "platform/core/log.hpp"
#include "tests/content/level_play.hpp"

namespace rw {
namespace {

using nlohmann::json;

struct Level {
  const char* scene;
  int number;
};

const Level kLevels[] = {{"level0", 0}, {"level1", 1}, {"level2", 2}};

// Frames a run goes on after the script's last event: enough to land, collect and count down.
constexpr int kSettle = 420;

class LevelSolutionTest : public test::LevelPlayTest {
 protected:
  // Plays the level's solution from a fresh engine and returns the end-state dump.
  json solve(const Level& level) {
    TearDown();
    SetUp();
    log::clearCaptured();
    openLevel(level.scene, level.number);
    long long last = play(std::string("solutions/") + level.scene + ".txt");
    frames(static_cast<int>(last) + kSettle);
    return dumpState(engine());
  }
};

TEST_F(LevelSolutionTest, EachSolutionWinsItsLevelTheSameWayEveryRun) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.scene);
    json first = solve(level);
    EXPECT_TRUE(dumped("Hud/WinPanel")["active"].get<bool>()) << "the next-level control is on";
    EXPECT_TRUE(dumped("Hud/WinPanel/Card/Next")["activeInHierarchy"].get<bool>());
    std::string total = text("Hud/WinPanel/Card/Total");
    ASSERT_FALSE(total.empty()) << "the total is shown";
    const std::string key = "bestScore" + std::to_string(level.number);
    ASSERT_TRUE(first["prefs"].contains(key));
    EXPECT_EQ(std::to_string(first["prefs"][key].get<int>()), total);
    EXPECT_GT(std::stoi(total), 200) << "both drops and most of the minute left";
    EXPECT_EQ(text("Hud/Bar/Fuel"), "2");
    EXPECT_TRUE(first["errors"].empty()) << first["errors"].dump();

    json second = solve(level);
    EXPECT_EQ(first, second) << "a replay ends in the very same state";
  }
}

TEST_F(LevelSolutionTest, AFallIntoTheDeadlyZoneFadesBackIntoTheLevel) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.scene);
    TearDown();
    SetUp();
    openLevel(level.scene, level.number);
    long long last = play(std::string("scripts/") + level.scene + "_fall.txt");
    // Each fall happens after the first drop was taken; the drop back in place shows the
    // level was loaded again.
    bool taken = false, fading = false, back = false;
    for (int frame = 0; frame < last + 360 && !back; ++frame) {
      frames(1);
      bool there = scene().findByPath("FuelSwing") != nullptr;
      if (!there) taken = true;
      if (!scene().findObjectsOfType<game::Fader>().empty()) fading = true;
      if (taken && fading && there) back = true;
    }
    ASSERT_TRUE(back) << "taken " << taken << ", fading " << fading;
    EXPECT_EQ(engine().scenes().activeName(), level.scene);
    EXPECT_FALSE(dumped("Hud/WinPanel")["active"].get<bool>());
    EXPECT_EQ(text("Hud/Bar/Fuel"), "0");
    json dump = dumpState(engine());
    EXPECT_FALSE(dump["prefs"].contains("bestScore" + std::to_string(level.number)));
    int stings = 0;
    for (const json& played : dump["audio"]) stings += played["clip"] == "audio/lose.wav";
    EXPECT_EQ(stings, 1);
    frames(120);
    EXPECT_TRUE(scene().findObjectsOfType<game::Fader>().empty()) << "the fade has uncovered the level and gone";
  }
}

}  // namespace
}  // namespace rw
