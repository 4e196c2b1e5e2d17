// The button panels Button, Button2 and Button3: the time-scale pause, replay, next level with
// the unlock rule, the levels button, the back key and sound, member by member.
#include "game/screens/button.hpp"
#include "game/screens/fader.hpp"
#include "game/screens/splace_screen.hpp"
#include "game/state/game_state.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace rw::test {
namespace {

using game::ButtonPanel;
using game::Locklevel;

// A level with a panel of the given member: the full template for Button, a bare panel with a
// pause panel for the reduced members. Loaded under the name of a real level, so that
// reloading it by its build index and the scene changes all find real scenes.
std::string levelWith(const std::string& member, const std::string& levelToLoad = "LevelScreen") {
  // The template brings its own canvas, pause panel and loading panel; the override changes just
  // the two scene names on its Button component.
  if (member == "Button")
    return R"({"objects": [
      {"name": "Crate", "position": [0, 3, 0], "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}]},
      {"use": "@templates/button_panel", "override": {"": {"Button": {"scene": "level3", "levelToLoad": ")" + levelToLoad + R"("}}}}]})";
  // The reduced members take no levelToLoad here, so that argument has no effect for them.
  return R"({"objects": [
      {"name": "Crate", "position": [0, 3, 0], "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}]},
      {"name": "ButtonPanel", "components": [{"type": ")" + member + R"(", "pausemanger": "PausePanel"}]},
      {"name": "PausePanel", "active": false}]})";
}

class ButtonPanelTest : public ScreenTest {
 protected:
  void loadLevel(const std::string& member, const std::string& levelToLoad = "LevelScreen") {
    // The scene is named level3 but holds the test's own objects. Tests that reload it therefore
    // end up in the real level3, which they recognize by its Hud.
    load(levelWith(member, levelToLoad), "level3");
    frames(1);
  }
  // Looks the panel up by the base class, so one call serves all three members. It needs loadLevel
  // first, and a reference kept across a scene change would dangle.
  ButtonPanel& panel() { return *object("ButtonPanel").getComponent<ButtonPanel>(); }
  float timeScale() { return engine().time().timeScale(); }
  // The template keeps its pause panel below its own canvas, while the bare scenes have it at the
  // root, so the path depends on which member is loaded.
  bool pausePanelShown() { return shown(object("ButtonPanel").getComponent<game::Button>() ? "ButtonPanel/Canvas/PausePanel" : "PausePanel"); }
  long clicks() { return plays("audio/click.wav"); }
};

class EveryPanel : public ButtonPanelTest, public testing::WithParamInterface<const char*> {};

TEST_P(EveryPanel, PauseStopsTimeAndShowsThePanelAndResumeUndoesBoth) {
  loadLevel(GetParam());
  // Button3 stops time like the others, but its Value() stays false while paused.
  bool keepsFlag = std::string(GetParam()) != "Button3";
  // The crate hangs at about 3 with nothing below it, so whether its height changes tells whether
  // physics is running.
  float crateY = object("Crate").transform().position().y;

  panel().pause();
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(pausePanelShown());
  EXPECT_EQ(panel().Value(), keepsFlag);
  frames(30);
  EXPECT_FLOAT_EQ(object("Crate").transform().position().y, crateY) << "physics stands still";

  // The same call again: pause() is a toggle, and resuming has no method of its own here.
  panel().pause();
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(pausePanelShown());
  EXPECT_FALSE(panel().Value());
  frames(10);
  EXPECT_LT(object("Crate").transform().position().y, crateY);
}

TEST_P(EveryPanel, TheBackKeyDoesWhatTheMemberSays) {
  loadLevel(GetParam());
  backKey();
  frames(1);
  std::string member = GetParam();
  // Three answers to one key: Button goes to START, Button2 stays in the level and asks the
  // application to quit, Button3 does neither.
  EXPECT_EQ(active(), member == "Button" ? "START" : "level3");
  EXPECT_EQ(engine().app().quitRequested(), member == "Button2");
}

INSTANTIATE_TEST_SUITE_P(Members, EveryPanel, testing::Values("Button", "Button2", "Button3"));

// The stored level rises by one just when it equals the level played: 3 and 3 give 4. An older
// level leaves it alone (stored 5, played 2), and so does one beyond it (stored 0, played 4).
// Button3 leaves it alone even when they match.
TEST_F(ButtonPanelTest, NextLevelAppliesTheUnlockRuleAsTheMemberSays) {
  struct Case {
    const char* member;
    int stored, played;
    int storedAfter;
    const char* arrivesIn;
  } cases[] = {
      {"Button", 3, 3, 4, "LevelScreen"},  {"Button", 5, 2, 5, "LevelScreen"},
      {"Button2", 3, 3, 4, "LevelScreen"}, {"Button2", 0, 4, 0, "LevelScreen"},
      {"Button3", 3, 3, 3, "LevelScreen"},  // no unlock at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.member << " stored " << c.stored << " played " << c.played);
    engine().prefs().setInt("Level", c.stored);
    // The level number is static and outlives scene changes, so it has to be set anew for each
    // case.
    Locklevel::levelNumber = c.played;
    loadLevel(c.member);
    panel().nxtbtn();
    EXPECT_EQ(engine().prefs().getInt("Level"), c.storedAfter);
    ASSERT_TRUE(runUntilScene(c.arrivesIn));
  }
  // Checked once after the loop, so one case that wrote the line is enough.
  EXPECT_TRUE(logged("next Level"));
  EXPECT_TRUE(logged("unlocaked level"));
}

TEST_F(ButtonPanelTest, TheFullPanelGoesOnBehindTheLoadingScreenAndALevelItOpensBecomesTheCurrentOne) {
  engine().prefs().setInt("Level", 2);
  Locklevel::levelNumber = 2;
  loadLevel("Button", "level0");
  EXPECT_FALSE(shown("ButtonPanel/LoadingPanel/Background"));
  panel().nxtbtn();
  EXPECT_TRUE(shown("ButtonPanel/LoadingPanel/Background"));
  EXPECT_TRUE(shown("ButtonPanel/LoadingPanel/Circle"));
  // The order inside nxtbtn() matters. Comparing first, 2 equals the stored 2 and gives 3. If the
  // level number were set to 0 first, the comparison would fail and level 3 would stay locked.
  EXPECT_EQ(engine().prefs().getInt("Level"), 3) << "the unlock compares with the level just won";
  EXPECT_EQ(Locklevel::levelNumber, 0) << "the level it opens is the current one from now on";
  ASSERT_TRUE(runUntilScene("level0"));
}

TEST_F(ButtonPanelTest, ANextSceneThatDoesNotExistIsLoggedAndThePanelStays) {
  // Levels run from 0 to 39: there is never a level40 scene.
  loadLevel("Button", "level40");
  Locklevel::levelNumber = 0;
  panel().nxtbtn();
  // The missing scene must be noticed before anything changes: the loading screen stays hidden and
  // the level number keeps its 0 instead of becoming 40.
  EXPECT_TRUE(errorMentions("level40"));
  EXPECT_FALSE(shown("ButtonPanel/LoadingPanel/Background"));
  EXPECT_EQ(Locklevel::levelNumber, 0);
  frames(5);
  EXPECT_EQ(active(), "level3");
}

TEST_F(ButtonPanelTest, ReplayFadesForTheFullPanelAndReloadsForTheOthers) {
  loadLevel("Button");
  // Set after loading and read again at the end, to show that a replay does not touch it.
  Locklevel::levelNumber = 3;
  panel().replay1();
  auto* fader = scene().findObjectOfType<game::Fader>();
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->fadeScene, "level3");
  EXPECT_FLOAT_EQ(fader->fadeDamp, 2);
  EXPECT_EQ(fader->fadeColor, (Color{0x1d / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1}));
  // Hud exists in the real level3 but not in the test's own scene of that name, so it tells the
  // two apart where the scene name cannot.
  EXPECT_EQ(scene().findByPath("Hud"), nullptr) << "still the test level";
  frames(200);  // covered, loaded, uncovered: the fade object is gone
  EXPECT_NE(scene().findByPath("Hud"), nullptr) << "faded into the real level3";
  EXPECT_EQ(Locklevel::levelNumber, 3) << "replaying keeps the level number";

  for (const char* member : {"Button2", "Button3"}) {
    SCOPED_TRACE(member);
    loadLevel(member);
    panel().replay1();
    frames(1);
    // No fader and a Hud after a single frame: these members reload directly.
    EXPECT_EQ(scene().findObjectOfType<game::Fader>(), nullptr);
    EXPECT_NE(scene().findByPath("Hud"), nullptr) << "reloaded by build index at once";
  }
  EXPECT_TRUE(logged("1234567890"));
}

TEST_F(ButtonPanelTest, ReplayWhileStoppedWaitsForTimeAndReplay2RunsTimeAgain) {
  loadLevel("Button");
  panel().pause();
  panel().replay1();
  // Sixty frames would move a running fade along; at time scale 0 the scene must not have changed.
  frames(60);
  EXPECT_EQ(scene().findByPath("Hud"), nullptr) << "the fade stands still at time scale 0";
  panel().replay2();
  EXPECT_EQ(timeScale(), 1) << "replay2 toggles the pause back";
  EXPECT_FALSE(pausePanelShown());
  frames(120);
  EXPECT_NE(scene().findByPath("Hud"), nullptr);
}

TEST_F(ButtonPanelTest, TheLevelsButtonGoesToTheLevelScreenWhichStartsWithTimeRunning) {
  for (bool pausedFirst : {true, false}) {
    SCOPED_TRACE(pausedFirst);
    loadLevel("Button");
    if (pausedFirst) panel().pause();
    panel().nxtbtn1();
    // nxtbtn1() calls pause(), which toggles. From a paused level that starts time again, but from
    // a running one it stops it, so the scene change happens at time scale 0. The check on the new
    // scene shows that the stop is not carried over.
    EXPECT_EQ(timeScale(), pausedFirst ? 1 : 0) << "its pause() toggles the time scale";
    frames(1);
    EXPECT_EQ(active(), "LevelScreen");
    EXPECT_EQ(timeScale(), 1) << "a screen never starts frozen";
  }
}

TEST_F(ButtonPanelTest, ALevelLeftWhilePausedByTheBackKeyIsNotEnteredFrozen) {
  loadLevel("Button");
  panel().pause();
  backKey();
  frames(1);
  EXPECT_EQ(active(), "START");
  EXPECT_EQ(timeScale(), 1);
  comp<game::SplaceScreen>("Menu").OnClickSetting(false);
  // Gives the menu's wait time to end, which it could not do if the level's time scale of 0 had
  // come along.
  frames(13);
  EXPECT_FALSE(shown("Canvas/SettingsPanel")) << "the menu's waits run";
}

TEST_F(ButtonPanelTest, ClicksSoundOnEveryControlOnlyWhileSoundIsOnAndOnlyOnTheFullPanel) {
  loadLevel("Button");
  // Called twice so that two clicks are due and time is running again afterwards.
  panel().pause();
  panel().pause();
  frames(2);  // a spawned sound object plays from its first frame
  EXPECT_EQ(clicks(), 2);

  // A score of 1 means sound off, 0 means sound on.
  game::maincode::score = 1;
  panel().pause();
  panel().pause();
  frames(2);
  EXPECT_EQ(clicks(), 2) << "silent while sound is off";

  // Sound goes back on, so the silence of the reduced members cannot come from the setting.
  game::maincode::score = 0;
  for (const char* member : {"Button2", "Button3"}) {
    loadLevel(member);
    // The count runs on from earlier scenes, so the difference is compared and not the total.
    long before = clicks();
    panel().pause();
    panel().pause();
    frames(2);
    EXPECT_EQ(clicks(), before) << member;
  }
}

TEST_F(ButtonPanelTest, TheSoundButtonTogglesAndSavesAndItsImageFollowsWithinAFrame) {
  // The saved words map to the flag as "sound" to 1, sound off, and "sound1" to 0, sound on. It
  // must be saved before loading, since the panel reads it when created.
  engine().prefs().setString("Sound", "sound");
  loadLevel("Button");
  EXPECT_EQ(game::maincode::score, 1) << "read when the panel is created";
  auto& image = comp<UIImage>("ButtonPanel/Canvas/PausePanel/Card/Sound");
  Color off = panel().image2.color, on = panel().image1.color;
  EXPECT_EQ(image.sprite().color, off);

  panel().audio();
  EXPECT_EQ(game::maincode::score, 0);
  EXPECT_EQ(engine().prefs().getString("Sound"), "sound1");
  // The image takes its colour from the flag during a frame, not inside audio(). That is why it
  // also follows the direct change further down.
  frames(1);
  EXPECT_EQ(image.sprite().color, on);

  game::maincode::score = 1;  // changed elsewhere (another screen's toggle)
  frames(1);
  EXPECT_EQ(image.sprite().color, off);

  game::maincode::score = 5;  // a value the game never writes: nothing toggles
  // With 5 neither branch of the toggle applies, and the image keeps the colour it had for 1.
  panel().audio();
  frames(1);
  EXPECT_EQ(game::maincode::score, 5);
  EXPECT_EQ(image.sprite().color, off);
}

TEST_F(ButtonPanelTest, TheTemplatesButtonsCallTheirOperations) {
  loadLevel("Button");
  tap("ButtonPanel/Canvas/Pause");
  EXPECT_EQ(timeScale(), 0);
  // Time scale is 0 here, so a card animated on scaled time would never reach its full size of 1.
  frames(20);  // the panel animates on real time over the stopped level
  EXPECT_FLOAT_EQ(object("ButtonPanel/Canvas/PausePanel/Card").transform().localScale().x, 1);
  tap("ButtonPanel/Canvas/PausePanel/Card/Sound");
  EXPECT_EQ(game::maincode::score, 1);
  tap("ButtonPanel/Canvas/PausePanel/Card/Resume");
  EXPECT_EQ(timeScale(), 1);
  // Resume has hidden the pause panel, and the Levels button sits on its card, so the panel must
  // be opened again first.
  tap("ButtonPanel/Canvas/Pause");
  tap("ButtonPanel/Canvas/PausePanel/Card/Levels");
  EXPECT_EQ(active(), "LevelScreen");
}

}  // namespace
}  // namespace rw::test
