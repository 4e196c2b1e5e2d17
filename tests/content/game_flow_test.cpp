// The game from the menu to a won level and back, played through input scripts on the game's
// own scenes and checked in the end-state dump, row by row of the scene flow: the menu, the
// level screen, a level with the canvas controls (level7) and one with the button panel
// (level0), the unlock rule, pause, replay, the back key and a fall into a deadly zone.
#include "game/state/game_state.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/prefs.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace rw::test {
namespace {

using nlohmann::json;

class GameFlowTest : public ScreenTest {
 protected:
  json fields(const std::string& path, std::string_view type) { return component(dumped(path), type)["fields"]; }
  bool activeInDump(const std::string& path) { return dumped(path)["activeInHierarchy"].get<bool>(); }
  std::string textInDump(const std::string& path) { return component(dumped(path), "UIText")["text"]; }
  json prefsInDump() { return dump()["prefs"]; }
  // A colour fade covers, loads its scene and uncovers: until its object is gone.
  void waitForTheFade() {
    ASSERT_NE(scene().findByPath("Fader"), nullptr);
    for (int i = 0; i < 400 && scene().findByPath("Fader"); ++i) frames(1);
    ASSERT_EQ(scene().findByPath("Fader"), nullptr);
  }

  // START -> play -> the level screen -> the level's button, as a player does it.
  void fromTheMenuInto(const std::string& level, int number) {
    open("START");
    frames(5);
    tap("Canvas/StartScreen/Play");
    ASSERT_TRUE(runUntilScene("LevelScreen"));
    frames(5);
    tap("Grid/Level" + std::to_string(number));
    ASSERT_TRUE(runUntilScene(level));
    EXPECT_EQ(game::Locklevel::levelNumber, number);
  }
  // Plays a level's recorded solution from its first frame until it is won.
  void win(const std::string& solution, const std::string& winPanel) {
    playFile(solution);
    for (int i = 0; i < 900 && !activeInDump(winPanel); i += 30) frames(30);
    ASSERT_TRUE(activeInDump(winPanel)) << solution << " did not win";
  }
};

TEST_F(GameFlowTest, CanvasControlsLevelFromTheMenuToAWinAndOnToTheLevelScreen) {
  engine().prefs().setInt("Level", 7);
  engine().prefs().setInt("bestScore0", 150);
  engine().prefs().setInt("bestScore2", 90);
  fromTheMenuInto("level7", 7);

  win("solutions/level7.txt", "Hud/WinPanel");
  int best = prefsInDump()["bestScore7"].get<int>();
  EXPECT_EQ(textInDump("Hud/WinPanel/Card/Total"), std::to_string(best));
  EXPECT_GT(best, 0);

  tap("Hud/WinPanel/Card/Next");
  EXPECT_TRUE(activeInDump("Controls/Canvas/LoadingScreen"));
  ASSERT_TRUE(runUntilScene("LevelScreen"));
  frames(1);
  EXPECT_EQ(prefsInDump()["Level"], 8) << "won the highest open level";
  EXPECT_TRUE(fields("Grid/Level8", "LevelSelection")["isUnlocked"].get<bool>());
  EXPECT_FALSE(fields("Grid/Level9", "LevelSelection")["isUnlocked"].get<bool>());
  EXPECT_EQ(textInDump("Canvas/Total/Value"), std::to_string(150 + 90 + best));
  EXPECT_EQ(dump()["timeScale"], 1.0);
}

TEST_F(GameFlowTest, CanvasControlsPauseReplayAndMenu) {
  engine().prefs().setInt("Level", 7);
  fromTheMenuInto("level7", 7);
  tap("Controls/Canvas/PlayScreen/Pause");
  EXPECT_TRUE(activeInDump("Controls/Canvas/PauseScreen"));
  EXPECT_EQ(dump()["timeScale"], 1.0) << "this pause leaves time running";

  tap("Controls/Canvas/PauseScreen/Card/Replay");
  waitForTheFade();
  EXPECT_EQ(dump()["scene"], "level7");
  EXPECT_FALSE(activeInDump("Controls/Canvas/PauseScreen")) << "a fresh level7";
  EXPECT_EQ(game::Locklevel::levelNumber, 7) << "replay keeps the level number";

  tap("Controls/Canvas/PlayScreen/Pause");
  tap("Controls/Canvas/PauseScreen/Card/Menu");
  EXPECT_EQ(dump()["scene"], "LevelScreen");
}

TEST_F(GameFlowTest, AFallIntoTheSpikesFadesIntoTheLevelAgain) {
  open("level7");
  playFile("scripts/level7_fall.txt");
  // The cut comes at frame 118 and the drop onto the tines a second or so later.
  for (int i = 0; i < 300 && !scene().findByPath("Fader"); ++i) frames(1);
  EXPECT_NE(scene().findByPath("Fader"), nullptr);
  frames(120);
  EXPECT_EQ(dump()["scene"], "level7");
  EXPECT_TRUE(fields("Player", "PlayerAc").is_object());
  EXPECT_TRUE(component(dumped("Hook"), "SpringJoint2D").empty()) << "back on its hay stack, no rope yet";
  EXPECT_EQ(prefsInDump().count("bestScore0"), 0u);
}

TEST_F(GameFlowTest, BackKeysLeadFromTheLevelScreenToTheMenuAndItsExitPanel) {
  open("LevelScreen");
  frames(2);
  backKey();
  frames(1);
  EXPECT_EQ(dump()["scene"], "START");
  backKey();
  EXPECT_TRUE(activeInDump("Canvas/ExitPanel"));
  tap("Canvas/ExitPanel/Card/Yes");
  EXPECT_TRUE(engine().app().quitRequested());
}

// The button-panel rows need level0 to carry the panel (templates/button_panel) with its
// next-level control bound to the panel's nxtbtn.
class ButtonPanelFlowTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    open("level0");
    if (!scene().findByPath("ButtonPanel")) GTEST_SKIP() << "level0 does not carry the button panel yet";
  }
};

TEST_F(ButtonPanelFlowTest, FromTheMenuToAWinOfLevel0AndOnWithLevel1Open) {
  fromTheMenuInto("level0", 0);
  win("solutions/level0.txt", "Hud/WinPanel");
  int best = prefsInDump()["bestScore0"].get<int>();

  // Read before the tap: a small level may be loaded and running by the time the tap is over.
  std::string next = fields("ButtonPanel", "Button")["levelToLoad"];
  tap("Hud/WinPanel/Card/Next");
  EXPECT_EQ(prefsInDump()["Level"], 1);
  ASSERT_TRUE(runUntilScene(next));
  if (next != "LevelScreen") {
    EXPECT_EQ(game::Locklevel::levelNumber, 1) << "the level the panel opened is the current one";
    tap("ButtonPanel/Canvas/Pause");
    EXPECT_EQ(dump()["timeScale"], 0.0);
    tap("ButtonPanel/Canvas/PausePanel/Card/Levels");
    ASSERT_TRUE(runUntilScene("LevelScreen"));
  }
  frames(1);
  EXPECT_TRUE(fields("Grid/Level1", "LevelSelection")["isUnlocked"].get<bool>());
  EXPECT_FALSE(fields("Grid/Level2", "LevelSelection")["isUnlocked"].get<bool>());
  EXPECT_EQ(textInDump("Canvas/Total/Value"), std::to_string(best));
  EXPECT_EQ(dump()["timeScale"], 1.0);
}

TEST_F(ButtonPanelFlowTest, PauseStopsTimeReplayFadesIntoTheSameLevelAndBackGoesToTheMenu) {
  fromTheMenuInto("level0", 0);
  frames(10);
  tap("ButtonPanel/Canvas/Pause");
  EXPECT_EQ(dump()["timeScale"], 0.0);
  EXPECT_TRUE(activeInDump("ButtonPanel/Canvas/PausePanel"));
  double time = dump()["time"];
  frames(30);
  EXPECT_EQ(dump()["time"], time) << "time stands still";

  tap("ButtonPanel/Canvas/PausePanel/Card/Replay");
  EXPECT_EQ(dump()["timeScale"], 1.0);
  waitForTheFade();
  EXPECT_EQ(dump()["scene"], "level0");
  EXPECT_FALSE(activeInDump("ButtonPanel/Canvas/PausePanel"));
  EXPECT_EQ(game::Locklevel::levelNumber, 0);

  backKey();
  frames(1);
  EXPECT_EQ(dump()["scene"], "START");
}

}  // namespace
}  // namespace rw::test
