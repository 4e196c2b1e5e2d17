// The level's score keeper: the running score, the 30-frame win countdown, the total and the
// best-score rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/actors/game_controller.hpp"
#include "game/state/game_state.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_text.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game {
namespace {

// Fixture for one keeper with its labels and a hidden Next button. The tests set the static
// counters or the keeper's own fields by hand, run an exact number of frames and read the labels.
class GameControllerTest : public test::GameTest {
 protected:
  // `more`: further objects of the level, each with a leading comma.
  void loadLevel(int goal, float timer, const std::string& more = "") {
    // Next starts inactive, so its being active is the sign of a win. The goal and timer are
    // spliced in as plain numbers, and `more` lands after the keeper within the same object list.
    load(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fuel", "components": [{"type": "UIText", "text": "?"}]},
        {"name": "Score", "components": [{"type": "UIText", "text": "?"}]},
        {"name": "Total", "components": [{"type": "UIText"}]},
        {"name": "Next", "active": false, "components": [{"type": "UIButton"}]}]},
      {"name": "Keeper", "position": [1, 2, 0], "components": [{"type": "GameController",
        "_fuelCollect": "Canvas/Fuel", "_scoreCollect": "Canvas/Score", "_totalScore": "Canvas/Total",
        "nxtLevel": "Canvas/Next", "sound": "@templates/sound_win", "collectFuel": )" +
         std::to_string(goal) + R"(, "timelimt": )" + std::to_string(timer) + "}]}" + more + "]}");
  }
  // Looked up afresh on each call, because several tests load the level more than once and a kept
  // reference would point at the old keeper.
  GameController& keeper() { return *object("Keeper").getComponent<GameController>(); }
  std::string label(const std::string& name) { return object("Canvas/" + name).getComponent<UIText>()->text(); }
  bool won() { return object("Canvas/Next").activeSelf(); }
  bool winSound() { return scene().find("SoundWin") != nullptr; }
};

TEST_F(GameControllerTest, StartsTheCountersAndLabelsAfresh) {
  // Leftovers from an earlier level, set before loading to show that the keeper overwrites them.
  GameController::scoreCollect = -40;
  GameController::collect = 7;
  loadLevel(2, 20);
  frames(1);
  EXPECT_EQ(GameController::collect, 0);
  EXPECT_EQ(GameController::scoreCollect, 100);
  EXPECT_EQ(label("Fuel"), "0");
  EXPECT_EQ(label("Score"), "119") << "100 points and 19 whole seconds after the first frame";
}

// The steps add up: 1, 60, 120 and 151 frames after loading. At -0.5 the score is still 100, where
// rounding down would give 99; it drops to 99 once the timer passes -1.
TEST_F(GameControllerTest, RunningScoreTruncatesTheTimerTowardZero) {
  loadLevel(2, 1.5f);
  frames(1);
  struct Step {
    int frames;
    const char* score;
  };
  // Timer after the frames: 1.483, 0.5, -0.5, -1.017.
  for (Step s : {Step{0, "101"}, Step{59, "100"}, Step{60, "100"}, Step{31, "99"}}) {
    frames(s.frames);
    EXPECT_EQ(label("Score"), s.score) << "timer " << keeper().timelimt;
    EXPECT_EQ(std::to_string(keeper().scoreCount), s.score);
  }
  GameController::collect = 1;
  frames(1);
  EXPECT_EQ(label("Fuel"), "1");
}

TEST_F(GameControllerTest, TheGoalMetWinsOnItsThirtiethFrame) {
  for (int muted : {0, 1}) {
    SCOPED_TRACE(muted);
    maincode::score = muted;
    loadLevel(2, 40);
    frames(10);
    // Set between frames, so the next frame is the first of the thirty: 29 leave the level unwon
    // and one more wins it.
    GameController::collect = 2;
    frames(29);
    EXPECT_FALSE(won());
    EXPECT_EQ(label("Total"), "");
    frames(1);
    EXPECT_TRUE(won());
    // 40 s less 40 frames, with the winning frame's time given back: 39.35 s.
    EXPECT_EQ(label("Total"), "139");
    // The key ends in the level number, which is 0 here and 7 in the best-score test.
    EXPECT_EQ(engine().prefs().getInt("bestScore0"), 139);
    EXPECT_EQ(winSound(), muted == 0);
    frames(120);
    EXPECT_EQ(label("Total"), "139") << "the total stays as shown while the score runs on";
    // 160 frames have run with one given back: 40 - 159/60 = 37.35, which truncates to 37 on top
    // of 100 points.
    EXPECT_EQ(label("Score"), "137");
  }
}

// Fuel the little one still picks up after entering a deadly zone, while the fade runs, does
// not win: that attempt is over, and its score must not be stored as a best.
TEST_F(GameControllerTest, AnAttemptEndedInADeadlyZoneIsNotWonByTheFuelAfterIt) {
  loadLevel(1, 40, R"(,
    {"name": "Zone", "position": [0, -3, 0], "components": [
      {"type": "BoxCollider2D", "size": [6, 1], "isTrigger": true},
      {"type": "DEAD", "scene": "elsewhere", "myColor": "#000000", "sound": "@templates/sound_lose"}]},
    {"name": "Little", "tag": "Player", "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.4}]})");
  // Stops at the frame in which the zone ends the attempt, so the fuel below arrives right after
  // it. The limit of 120 keeps a missed zone from looping forever.
  for (int frame = 0; frame < 120 && !GameController::attemptOver; ++frame) frames(1);
  ASSERT_TRUE(GameController::attemptOver) << "the little one fell into the zone";
  GameController::collect = 1;
  // Ten frames more than a countdown needs, so a win would have shown by now.
  frames(40);
  EXPECT_FALSE(won());
  EXPECT_FALSE(engine().prefs().hasKey("bestScore0"));
}

// The count starts at 0 and so equals the goal from the first frame, with no pickup needed.
TEST_F(GameControllerTest, ALevelWithoutFuelIsWonThirtyFramesAfterItStarts) {
  loadLevel(0, 10);
  frames(29);
  EXPECT_FALSE(won());
  frames(1);
  EXPECT_TRUE(won());
}

TEST_F(GameControllerTest, TheCountdownStopsWhenTheFuelCountMovesOffTheGoal) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> counts;  // (frame, collect) in order
  };
  const Case cases[] = {
      {"stepping over the goal in one pickup", {{5, 1}, {20, 3}}},
      {"going past it within the 30 frames", {{5, 2}, {20, 3}}},
  };
  // In the first case the count goes from 1 to 3 and never equals 2. In the second it equals 2 for
  // the 15 frames between 5 and 20, half of what a win takes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadLevel(2, 30);
    frames(1);
    int at = 1;
    for (auto [frame, count] : c.counts) {
      // The case gives absolute frame numbers, so the loop runs the difference; `at` starts at 1
      // for the frame already run.
      frames(frame - at);
      at = frame;
      GameController::collect = count;
    }
    frames(200);
    EXPECT_FALSE(won());
    EXPECT_FALSE(engine().prefs().hasKey("bestScore0"));
  }
}

TEST_F(GameControllerTest, TheBestScoreIsKeptUnlessTheTotalReachesIt) {
  struct Case {
    std::optional<int> stored;
    int after;
  };
  // The total of these runs is 112 (the timer stands at 12.7 when the winning frame begins).
  for (Case c : {Case{std::nullopt, 112}, Case{50, 112}, Case{112, 112}, Case{113, 113}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
    Locklevel::levelNumber = 7;
    loadLevel(1, 60);
    // Written after loading and before the win, so it is the value the total of 112 is compared
    // with: 50 is replaced and 113 stays.
    if (c.stored) engine().prefs().setInt("bestScore7", *c.stored);
    frames(1);
    GameController::collect = 1;
    // With the countdown at 1 the next frame wins, so the timer set below gives an exact total:
    // 100 + 12 from 12.7.
    keeper().timecount = 1;
    keeper().timelimt = 12.7f;
    frames(1);
    EXPECT_EQ(label("Total"), "112");
    EXPECT_EQ(engine().prefs().getInt("bestScore7"), c.after);
    EXPECT_FALSE(engine().prefs().hasKey("bestScore0"));
  }
}

// With 2 points the score reaches 0 when the timer gets to about -2, half a second into the first
// 60 frames. The 50 points added later give 52 - 2 = 50, and a second of running time makes it 49.
TEST_F(GameControllerTest, TheScoreStaysAtZeroUntilPointsRaiseItAgain) {
  loadLevel(2, 0);
  frames(1);
  GameController::scoreCollect = 2;
  keeper().timelimt = -1.5f;
  frames(60);
  EXPECT_EQ(label("Score"), "0") << "the timer ran down to where the score is 0";
  float held = keeper().timelimt;
  frames(120);
  EXPECT_EQ(label("Score"), "0");
  EXPECT_FLOAT_EQ(keeper().timelimt, held) << "and stands still there";
  GameController::scoreCollect += 50;
  frames(1);
  EXPECT_EQ(label("Score"), "50");
  frames(60);
  EXPECT_EQ(label("Score"), "49") << "the timer runs again";
}

// The timer stays one frame below 100 for all 90 frames, though 1.5 seconds pass. Truncated to 99
// and added to -30, it gives the 69 shown.
TEST_F(GameControllerTest, NegativePointsHoldTheTimerAtAHundredLessAFrame) {
  loadLevel(2, 5);
  frames(1);
  GameController::scoreCollect = -30;
  frames(90);
  EXPECT_FLOAT_EQ(keeper().timelimt, 100 - Engine::kHeadlessFrame);
  EXPECT_EQ(label("Score"), "69");
}

// The countdown counts frames and the timer counts scaled time. The timer stays at 19.98 from the
// first frame, hence a total of 119.
TEST_F(GameControllerTest, StoppedTimeFreezesTheTimerButNotTheWinCountdown) {
  loadLevel(1, 20);
  frames(1);
  float timer = keeper().timelimt;
  engine().time().setTimeScale(0);
  GameController::collect = 1;
  frames(30);
  EXPECT_TRUE(won());
  EXPECT_FLOAT_EQ(keeper().timelimt, timer);
  EXPECT_EQ(label("Total"), "119");
  // Put back by hand. The checks above are EXPECTs, which do not leave the test, so this line is
  // reached even when one fails.
  engine().time().setTimeScale(1);
}

}  // namespace
}  // namespace rw::game
