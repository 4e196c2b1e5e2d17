// Every level made so far, played as a player would meet it: its recorded solution wins it (the
// same way every run, with three stars, under its own best score), doing nothing does not, and
// its fall script loses it into its deadly zone, which fades back into the level.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/screens/fader.hpp"
#include "game/screens/level_progress.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/ui_button.hpp"
#include "tests/content/level_play.hpp"

namespace rw {
namespace {

using nlohmann::json;

// Frames a run goes on after the script's last event: enough to land, collect and count down.
constexpr int kSettle = 420;
// Doing nothing for this long wins no level.
constexpr int kIdleFrames = 1500;

std::string sceneOf(int level) { return "level" + std::to_string(level); }
std::string solutionOf(int level) { return "solutions/" + sceneOf(level) + ".txt"; }
std::string fallScriptOf(int level) { return "scripts/" + sceneOf(level) + "_fall.txt"; }

class LevelTest : public test::LevelPlayTest, public ::testing::WithParamInterface<int> {
 protected:
  int level() const { return GetParam(); }
  bool won() { return dumped("Hud/WinPanel")["active"].get<bool>(); }
  // Plays the level's solution from a fresh engine and returns the end-state dump.
  json solve() {
    TearDown();
    SetUp();
    log::clearCaptured();
    openLevel(level());
    long long last = play(solutionOf(level()));
    frames(static_cast<int>(last) + kSettle);
    return dumpState(engine());
  }
};

std::string nameOf(const ::testing::TestParamInfo<int>& info) { return sceneOf(info.param); }

TEST_P(LevelTest, ItsSolutionWinsWithThreeStarsTheSameWayEveryRun) {
  ASSERT_TRUE(test::contentFileExists(solutionOf(level()))) << "every level has a recorded solution";
  json first = solve();
  ASSERT_TRUE(won()) << "the next-level control is on";
  EXPECT_TRUE(dumped("Hud/WinPanel/Card/Next")["activeInHierarchy"].get<bool>());
  std::string total = text("Hud/WinPanel/Card/Total");
  ASSERT_FALSE(total.empty()) << "the total is shown";
  const std::string key = "bestScore" + std::to_string(level());
  ASSERT_TRUE(first["prefs"].contains(key)) << "stored under its own number";
  EXPECT_EQ(std::to_string(first["prefs"][key].get<int>()), total);
  int stars = scene().findByPath("Hud/WinPanel")->getComponent<game::WinStars>()->earned();
  EXPECT_EQ(stars, 3) << "the recorded solution earns three stars with " << total;
  EXPECT_TRUE(first["errors"].empty()) << first["errors"].dump();

  json second = solve();
  EXPECT_EQ(first, second) << "a replay ends in the very same state";
}

TEST_P(LevelTest, DoingNothingDoesNotWin) {
  openLevel(level());
  frames(kIdleFrames);
  EXPECT_FALSE(won());
  EXPECT_FALSE(dumpState(engine())["prefs"].contains("bestScore" + std::to_string(level())));
}

TEST_P(LevelTest, ItsFallScriptLosesIntoTheDeadlyZoneAndFadesBackIntoTheLevel) {
  if (!test::contentFileExists(fallScriptOf(level()))) {
    EXPECT_NE(level() % 5, 0) << "every fifth level shows a way to lose in " << fallScriptOf(level());
    GTEST_SKIP() << "no fall script";
  }
  openLevel(level());
  Ref<GameObject> attempt = scene().findByPath("Hud");  // empty once this attempt's scene is gone
  long long last = play(fallScriptOf(level()));
  bool fading = false, back = false;
  for (int frame = 0; frame < last + 480 && !back; ++frame) {
    frames(1);
    bool fader = !scene().findObjectsOfType<game::Fader>().empty();
    if (fader) fading = true;
    if (fading && !fader) back = true;
  }
  ASSERT_TRUE(back) << "fading " << fading;
  EXPECT_EQ(engine().scenes().activeName(), sceneOf(level())) << "the zone leads back into the level";
  EXPECT_TRUE(attempt.empty()) << "a fresh attempt";
  EXPECT_FALSE(won());
  json dump = dumpState(engine());
  EXPECT_FALSE(dump["prefs"].contains("bestScore" + std::to_string(level())));
  int stings = 0;
  for (const json& played : dump["audio"]) stings += played["clip"] == "audio/lose.wav";
  EXPECT_GE(stings, 1) << "the lose sting (each entry into a deadly zone plays it)";
}

TEST_P(LevelTest, ItsControlsReplayItAndLeadOnToTheNextLevel) {
  openLevel(level());
  if (scene().findByPath("ButtonPanel")) {
    json panel = dumped("ButtonPanel");
    const json* button = component(panel, "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["fields"]["scene"], sceneOf(level())) << "replay fades into the level itself";
    bool nextMade = engine().scenes().exists(sceneOf(level() + 1));
    EXPECT_EQ((*button)["fields"]["levelToLoad"], nextMade ? sceneOf(level() + 1) : "LevelScreen")
        << "the next level, or the level screen while there is none";
  }
  // The win card's controls, bound to the operations of either control form.
  const struct {
    const char* control;
    std::set<std::string> ops;
  } controls[] = {{"Replay", {"replay1", "replay2", "OnClickReplay"}},
                  {"Next", {"nxtbtn", "UnlockLevel"}},
                  {"Levels", {"nxtbtn1", "OnClickMenu"}}};
  for (const auto& c : controls) {
    GameObject* object = scene().findByPath(std::string("Hud/WinPanel/Card/") + c.control);
    ASSERT_NE(object, nullptr) << c.control;
    UIButton* button = object->getComponent<UIButton>();
    ASSERT_NE(button, nullptr) << c.control;
    ASSERT_EQ(button->onClick.size(), 1u) << c.control;
    EXPECT_TRUE(c.ops.count(button->onClick[0].op)) << c.control << " is bound to " << button->onClick[0].op;
  }
}

TEST_P(LevelTest, ItsReplayControlStartsItAfresh) {
  openLevel(level());
  Ref<GameObject> attempt = scene().findByPath("Hud");  // empty once this attempt's scene is gone
  GameObject* replay = scene().findByPath("Hud/WinPanel/Card/Replay");
  ASSERT_NE(replay, nullptr);
  UIButton* button = replay->getComponent<UIButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->onClick.size(), 1u);
  // Fades take a second or two; a plain reload (by the scene's number in scenes/order.json) is at once.
  button->onClick[0].invoke(*replay);
  for (int frame = 0; frame < 480 && (!attempt.empty() || scene().findObjectsOfType<game::Fader>().size()); ++frame) frames(1);
  EXPECT_TRUE(attempt.empty()) << "a fresh attempt";
  EXPECT_EQ(engine().scenes().activeName(), sceneOf(level()));
  EXPECT_TRUE(dumpState(engine())["errors"].empty()) << dumpState(engine())["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(Made, LevelTest, ::testing::ValuesIn(test::madeLevels()), nameOf);

}  // namespace
}  // namespace rw
