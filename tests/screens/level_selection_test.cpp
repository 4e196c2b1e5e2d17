// The level screens on the game's own scenes: which buttons are open, the total of the best
// scores, choosing a level, the back controls, and the practice screen that names its levels.
#include <optional>

#include "game/screens/level_picker.hpp"
#include "game/screens/level_progress.hpp"
#include "game/screens/level_selection.hpp"
#include "game/state/game_state.hpp"
#include "game/state/star_rating.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_text.hpp"
#include "tests/screens/screen_fixture.hpp"
#include "tests/support/content_folder.hpp"

namespace rw::test {
namespace {

using game::LevelConrtoller;
using game::LevelSelection;
using game::Locklevel;

// The helpers here number levels from 0, as the scene files do (level0 to level39), while the
// hints shown to the player count from 1. Progress has to be stored before the screen opens, so
// each test writes its preferences first and then runs a frame.
class LevelScreenTest : public ScreenTest {
 protected:
  // Only the given keys are written and nothing is removed here, so a second call in the same test
  // adds to or overwrites what the first one stored.
  void openWith(std::initializer_list<std::pair<const char*, int>> stored) {
    for (auto [key, value] : stored) engine().prefs().setInt(key, value);
    open("LevelScreen");
    frames(1);
  }
  std::string tile(int n) { return "Grid/Level" + std::to_string(n); }
  std::string total() { return comp<UIText>("Canvas/Total/Value").text(); }
  bool made(int n) { return engine().scenes().exists("level" + std::to_string(n)); }
  // The first level whose scene has not been made yet; -1 once all forty are there.
  int firstUnmade() {
    for (int n = 0; n < LevelConrtoller::kLevels; ++n)
      if (!made(n)) return n;
    return -1;
  }
  std::string progress(int n) { return "Canvas/Progress/Level" + std::to_string(n); }
  // The star objects count from 1. A star is lit when its text colour equals the litColor of the
  // same tile's LevelProgress, and each match adds one, so the result lies between 0 and 3.
  int litStars(int n) {
    int lit = 0;
    for (int i = 1; i <= 3; ++i)
      lit += comp<UIText>(progress(n) + "/Star" + std::to_string(i)).color == comp<game::LevelProgress>(tile(n)).litColor;
    return lit;
  }
};

TEST_F(LevelScreenTest, ButtonsAreOpenUpToTheStoredLevelAndLockedAbove) {
  struct Case {
    int stored;  // -1: nothing stored (a first start)
    int highestOpen;
  } cases[] = {{-1, 0}, {0, 0}, {3, 3}, {39, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The key is deleted rather than set to a default, so the first case covers a preference that
    // is absent. It must open the same single level as a stored 0.
    if (c.stored >= 0) engine().prefs().setInt("Level", c.stored);
    else engine().prefs().deleteKey("Level");
    open("LevelScreen");
    frames(1);
    for (int n = 0; n < 40; ++n) {
      bool open = n <= c.highestOpen;
      // The unlocked flag follows the stored number alone: with 3 stored, tiles 0 to 3 are
      // unlocked and 4 to 39 are not. What the tile displays also depends on the scene existing,
      // which is why the two are checked separately.
      ASSERT_EQ(comp<LevelSelection>(tile(n)).isUnlocked, open) << "level " << n;
      // A level not made yet does not look open, whatever the stored progress says.
      bool playable = open && made(n);
      EXPECT_EQ(shown(tile(n) + "/Lock"), !playable) << "level " << n;
      EXPECT_EQ(shown("Canvas/Numbers/Number" + std::to_string(n)), playable) << "level " << n;
      EXPECT_EQ(shown(progress(n)), playable) << "level " << n;
      // The "soon" mark needs both conditions. A level that is locked and also not made shows its
      // lock only.
      EXPECT_EQ(shown("Canvas/Progress/Soon" + std::to_string(n)), open && !made(n)) << "level " << n;
    }
    EXPECT_FALSE(shown("LoadingPanel/Background"));
    EXPECT_TRUE(logged("level number" + std::to_string(c.stored < 0 ? 0 : c.stored)));
  }
}

TEST_F(LevelScreenTest, TheTotalAddsEveryLevelsBestScoreAndLeavesTheLevelNumberAt39) {
  openWith({});
  EXPECT_EQ(total(), "0") << "a first start";

  // 120 + 95 + 30 + 5 = 250. With level 1 stored, tiles 7 and 39 are locked, yet their 35 points
  // are part of the sum.
  openWith({{"Level", 1}, {"bestScore0", 120}, {"bestScore1", 95}, {"bestScore7", 30}, {"bestScore39", 5}});
  EXPECT_EQ(total(), "250") << "levels above the highest open one count too";
  EXPECT_EQ(Locklevel::levelNumber, 39);

  // Enabling the controller again must not add the scores to the earlier total, which would read
  // 500.
  object("Controller").setActive(false);
  object("Controller").setActive(true);
  frames(1);
  EXPECT_EQ(total(), "250") << "switched off and on again";
}

TEST_F(LevelScreenTest, AnOpenLevelOpensItsSceneWithItsNumberAndALockedOneDoesNothing) {
  openWith({{"Level", 3}});
  // With 3 stored, tile 5 is locked. The level number was left at 39 when the screen opened, so 39
  // here means the press did not choose a level; a choice would have made it 5.
  tap(tile(5));
  EXPECT_EQ(Locklevel::levelNumber, 39) << "a locked level changes nothing";
  EXPECT_FALSE(shown("LoadingPanel/Background"));
  frames(10);
  EXPECT_EQ(active(), "LevelScreen");

  // The panel, spinner and caption belong to the level screen, so they are checked before the wait
  // for level3, which replaces that scene.
  play("at 0 tap " + tile(3));
  frames(1);  // the press opens it
  EXPECT_EQ(Locklevel::levelNumber, 3);
  EXPECT_TRUE(shown("LoadingPanel/Background"));
  EXPECT_TRUE(shown("LoadingPanel/Circle"));
  EXPECT_EQ(comp<UIText>("LoadingPanel/Caption").text(), "l O A        I N G");
  ASSERT_TRUE(runUntilScene("level3"));
}

TEST_F(LevelScreenTest, OpenTilesShowTheBestScoreAndItsStars) {
  game::StarTable table = game::StarTable::load(engine().assets());
  const game::StarTable::Thresholds* level0 = table.thresholds(0);
  ASSERT_NE(level0, nullptr) << "level 0 authors its stars";
  // The threshold is read from the game's own table, so the test holds when the authored scores
  // change. Index 1 is the second threshold, and storing exactly that score must light two stars:
  // reaching a threshold is enough.
  const int two = (*level0)[1];
  openWith({{"Level", 1}, {"bestScore0", two}, {"bestScore5", 999}});
  EXPECT_EQ(comp<UIText>(progress(0) + "/Best").text(), std::to_string(two));
  EXPECT_EQ(litStars(0), 2) << "the second threshold reached";
  // With no best score stored the text is empty, not "0".
  EXPECT_EQ(comp<UIText>(progress(1) + "/Best").text(), "") << "open, never won";
  EXPECT_EQ(litStars(1), 0);
  EXPECT_FALSE(shown(progress(5))) << "a locked tile shows no progress, whatever is stored";

  openWith({{"Level", 1}, {"bestScore0", (*level0)[2] + 40}});
  EXPECT_EQ(litStars(0), 3);
}

TEST_F(LevelScreenTest, PressingALockedTileSaysWhy) {
  openWith({{"Level", 1}});
  tap(tile(6));
  // Tile 6 is the seventh level in the player's counting, and the level to win before it is the
  // sixth, tile 5.
  EXPECT_EQ(comp<UIText>("Canvas/Hint").text(), "Level 7 opens when you win level 6");
  EXPECT_EQ(active(), "LevelScreen");
}

// The level screen over a content folder in which one level's scene is missing: the game's own
// content, linked in, but for that one file (all forty are made, so only such a folder shows
// what a player meets when a level is not there).
class LevelMissingTest : public LevelScreenTest {
 protected:
  static constexpr int kMissing = 7;
  EngineOptions options() override {
    // The linking takes two steps: first everything at the top except the scenes folder, then each
    // scene except the missing one. Linking the scenes folder whole would bring the missing file
    // back in.
    folder_.emplace("rw_missing_level");
    folder_->linkAllBut("", "scenes");
    folder_->linkAllBut("scenes", "level" + std::to_string(kMissing) + ".json");
    EngineOptions o;
    o.contentRoot = folder_->root();
    return o;
  }
  // The engine uses this folder as its content root, so the base teardown runs before the folder
  // is released.
  void TearDown() override {
    LevelScreenTest::TearDown();
    folder_.reset();
  }
  std::optional<ContentFolder> folder_;
};

TEST_F(LevelMissingTest, ItsTileSaysItIsStillBeingBuilt) {
  // This shows that levels 0 to 6 exist and that 7 is the first gap. Storing 39 then opens every
  // tile, so the absent scene is the only thing that can stop the press.
  ASSERT_EQ(firstUnmade(), kMissing);
  openWith({{"Level", 39}});
  tap(tile(kMissing));
  EXPECT_EQ(comp<UIText>("Canvas/Hint").text(), "Level 8 is still being built: come back soon!");
  EXPECT_EQ(active(), "LevelScreen");
}

TEST_F(LevelMissingTest, ItIsLoggedAndLeavesThePlayerHere) {
  openWith({{"Level", 39}});
  tap(tile(kMissing));
  EXPECT_TRUE(errorMentions("level" + std::to_string(kMissing)));
  EXPECT_FALSE(shown("LoadingPanel/Background")) << "no loading screen covers the level screen";
  // The failed press must not make level 7 the current one; the number stays as the opening of the
  // screen left it.
  EXPECT_EQ(Locklevel::levelNumber, 39);
  frames(10);
  EXPECT_EQ(active(), "LevelScreen");
  tap(tile(0));
  EXPECT_TRUE(runUntilScene("level0")) << "the screen still works";
}

TEST_F(LevelScreenTest, TheBackButtonAndTheBackKeyReturnToTheMenu) {
  openWith({});
  tap("Canvas/Back");
  EXPECT_EQ(active(), "START");
  open("LevelScreen");
  frames(1);
  backKey();
  frames(1);
  EXPECT_EQ(active(), "START");
}

class PracticeScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    open("LevelScreen2");
    frames(1);
  }
  game::Levelselected& picker() { return comp<game::Levelselected>("Picker"); }
};

TEST_F(PracticeScreenTest, AButtonOpensItsLevelWhateverIsOpenAndMakesItTheCurrentLevel) {
  EXPECT_TRUE(logged("1"));
  EXPECT_FALSE(shown("LoadingPanel/Background"));
  // The level is passed as text and becomes the number 3. No progress is stored beforehand, so the
  // same level would be locked on the other screen.
  picker().Selectlevel("3");
  EXPECT_EQ(Locklevel::levelNumber, 3) << "so that its win counts for level 3";
  EXPECT_TRUE(shown("LoadingPanel/Background"));
  ASSERT_TRUE(runUntilScene("level3"));
  // Choosing a level here changes the current level but does not raise the stored progress.
  EXPECT_EQ(engine().prefs().getInt("Level"), 0);
}

TEST_F(PracticeScreenTest, BackControlsReturnToTheMenu) {
  backKey();
  frames(1);
  EXPECT_EQ(active(), "START");
  open("LevelScreen2");
  frames(1);
  tap("Canvas/Back");
  EXPECT_EQ(active(), "START");
}

TEST_F(PracticeScreenTest, TheUnlockTaskCountsOnAndStoresItsCounter) {
  // At 60 frames a second the two seconds are 120 frames, so the checks stand on either side: 119
  // frames is too early and 121 is past it. The stored text carries the counter from before the
  // step, "unlock1", while the counter itself is already 2.
  picker().startTask(picker().stopsound());
  frames(119);
  EXPECT_EQ(picker().unlockCounter(), 1) << "it waits two seconds";
  frames(2);
  EXPECT_EQ(picker().unlockCounter(), 2);
  EXPECT_EQ(engine().prefs().getString("Unlock"), "unlock1");
  EXPECT_EQ(comp<Animator>("Canvas/Levels/Level2").cullingMode(), CullingMode::CullUpdateTransforms);
  EXPECT_TRUE(logged("unlock1"));
  EXPECT_TRUE(logged("save"));
}

TEST_F(ScreenTest, TheQuitControlQuitsOnTheBackKey) {
  load(R"({"objects": [{"name": "Quit", "components": [{"type": "BackButtion"}]}]})");
  // Frames without a key press come first, to show that the component does not ask to quit by
  // itself.
  frames(5);
  EXPECT_FALSE(engine().app().quitRequested());
  backKey();
  EXPECT_TRUE(engine().app().quitRequested());
}

}  // namespace
}  // namespace rw::test
