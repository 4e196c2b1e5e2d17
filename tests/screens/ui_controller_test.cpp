// The canvas form of the in-level controls, on the game's own level7: pause without stopping
// time, the screens of the canvas, menu, replay through a white fade, sound, and unlock.
#include "game/screens/fader.hpp"
#include "game/screens/ui_controller.hpp"
#include "game/state/game_state.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace rw::test {
namespace {

using game::Locklevel;
using game::UIController;

// Drives the controls of a loaded level7 by taps and by direct calls to the controller's handlers,
// then checks the pause flag, the active canvas children, the played clips, the stored preferences
// and the active scene. Tests on this fixture start with level7 open and one frame run. The static
// score (0 is sound on, 1 is muted) and levelNumber are shared with the controller and reset
// around each test. What controls() returns belongs to the current scene, so it is looked up again
// after a reload.
class UIControllerTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    open("level7");
    frames(1);
  }
  UIController& controls() { return comp<UIController>("Controls"); }
  // The canvas screens switched on, by name.
  std::vector<std::string> screensShown() {
    std::vector<std::string> out;
    // Reads each child's own switch, in child order, so expected lists must name the screens in
    // canvas order.
    for (Transform* t : object("Controls/Canvas").transform().children())
      if (t->gameObject().activeSelf()) out.push_back(t->gameObject().name());
    return out;
  }
  float playerX() { return object("Player").transform().position().x; }
  // Drags the hoist hook's knob down onto the little one, which then swings under the hook.
  void hookTheLittleOne() {
    // The script ends at frame 12, so the 40 frames leave 27 for the little one to swing.
    play("at 0 wdown -6 5.3\nat 4 wmove -4.6 3.3\nat 8 wmove -3.2 1.3\nat 10 wmove -2.5 0.35\nat 12 wup -2.5 0.35\n");
    frames(40);
    ASSERT_NE(object("Hook").getComponent<SpringJoint2D>(), nullptr);
  }
  using Screens = std::vector<std::string>;
};

TEST_F(UIControllerTest, PauseShowsOnlyThePauseScreenAndTimeRunsOn) {
  EXPECT_EQ(screensShown(), Screens{"PlayScreen"});
  hookTheLittleOne();
  EXPECT_FALSE(UIController::isPause);

  tap("Controls/Canvas/PlayScreen/Pause");
  EXPECT_TRUE(controls().Value());
  EXPECT_TRUE(game::isPaused(scene(), game::PauseFlag::uiController));
  EXPECT_TRUE(UIController::isPause);
  EXPECT_EQ(screensShown(), Screens{"PauseScreen"});
  EXPECT_EQ(engine().time().timeScale(), 1);
  // Sampled after the pause, so any change over the next five frames is movement made while
  // paused.
  float x = playerX();
  frames(5);
  EXPECT_NE(playerX(), x) << "the swing goes on while paused";

  tap("Controls/Canvas/PauseScreen/Card/Resume");
  EXPECT_FALSE(controls().Value());
  EXPECT_EQ(screensShown(), Screens{"PlayScreen"});
}

// Two calls with true take the flag from false to true and back to false, while the screen is set
// from the argument alone and stays on PauseScreen.
TEST_F(UIControllerTest, TheFlagTogglesWhateverTheClicksArgument) {
  controls().OnClickPause(true);
  controls().OnClickPause(true);
  EXPECT_FALSE(controls().Value());
  EXPECT_EQ(screensShown(), Screens{"PauseScreen"}) << "the screen follows the argument";
}

TEST_F(UIControllerTest, WhilePausedTheCutterIgnoresASwipe) {
  // The unpaused round proves that this swipe does cut the rope; without it, a swipe that missed
  // would pass the paused round too.
  for (bool paused : {true, false}) {
    SCOPED_TRACE(paused);
    open("level7");
    frames(1);
    hookTheLittleOne();
    // A direct call runs no frames, unlike tap(), so both rounds swipe at the same point of the
    // swing.
    if (paused) controls().OnClickPause(true);
    // Across the hoist rope just under its hook, wherever the swing has taken it.
    play("at 0 wdown -7.4 4.6\nat 1 wmove -6.6 4.6\nat 2 wmove -5.8 4.6\nat 3 wmove -5.0 4.6\nat 4 wup -5.0 4.6\n");
    frames(6);
    EXPECT_EQ(object("Hook").getComponent<SpringJoint2D>() != nullptr, paused);
    EXPECT_EQ(shown("HoistRope"), paused);
  }
}

TEST_F(UIControllerTest, ClicksSoundOnlyWhileSoundIsOn) {
  controls().OnClickPause(true);
  controls().OnClickPause(false);
  frames(2);
  EXPECT_EQ(plays("audio/click.wav"), 2);
  // The count covers the whole life of the engine, so a muted click shows as a total that stays at
  // 2.
  game::maincode::score = 1;
  controls().OnClickPause(true);
  controls().OnClickPause(false);
  frames(2);
  EXPECT_EQ(plays("audio/click.wav"), 2);
  controls().OnClickSound();  // sound on again: the very next click is heard
  controls().OnClickPause(true);
  frames(2);
  EXPECT_EQ(plays("audio/click.wav"), 3);
}

TEST_F(UIControllerTest, TheSoundButtonTogglesSavesAndSwapsItsImageAtOnce) {
  // This image goes with the scene loaded in SetUp, which is why the check after the reload looks
  // it up by path again.
  auto& image = comp<UIImage>("Controls/Canvas/PauseScreen/Card/Sound");
  Color on = controls()._sprite[0].color, off = controls()._sprite[1].color;
  controls().OnClickSound();
  EXPECT_EQ(game::maincode::score, 1);
  // The stored words are easy to mix up: "sound" goes with muted (score 1) and "sound1" with
  // audible (score 0).
  EXPECT_EQ(engine().prefs().getString("Sound"), "sound");
  EXPECT_EQ(image.sprite().color, off);
  controls().OnClickSound();
  EXPECT_EQ(game::maincode::score, 0);
  EXPECT_EQ(engine().prefs().getString("Sound"), "sound1");
  EXPECT_EQ(image.sprite().color, on);

  open("level7");  // the next controls read the stored setting and show it
  frames(1);
  EXPECT_EQ(comp<UIImage>("Controls/Canvas/PauseScreen/Card/Sound").sprite().color, on);
}

TEST_F(UIControllerTest, MenuGoesStraightToTheLevelScreen) {
  controls().OnClickMenu();
  frames(1);
  EXPECT_EQ(active(), "LevelScreen");
}

TEST_F(UIControllerTest, ReplayFadesWhiteIntoAFreshLevelWithTheSameNumber) {
  // The reset leaves 0 here, so a 7 at the end shows that the number survived the reload.
  Locklevel::levelNumber = 7;
  // Pausing first makes the old flag true, so the false read later can only come from the new
  // controls.
  controls().OnClickPause(true);
  controls().OnClickReplay();
  auto* fader = scene().findObjectOfType<game::Fader>();
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->fadeScene, "level7");
  EXPECT_EQ(fader->fadeColor, Color::white());
  EXPECT_FLOAT_EQ(fader->fadeDamp, 1);
  // Both scenes are called level7, so the name cannot show the change; the controller's address
  // does, and it is only compared, never followed, once the old scene has gone.
  auto* before = &controls();
  for (int i = 0; i < 300 && scene().findObjectOfType<UIController>() == before; ++i) frames(1);
  ASSERT_NE(scene().findObjectOfType<UIController>(), before) << "a new level7";
  frames(1);
  EXPECT_FALSE(controls().Value()) << "its controls start playing";
  EXPECT_EQ(screensShown(), Screens{"PlayScreen"});
  EXPECT_EQ(Locklevel::levelNumber, 7);
}

TEST_F(UIControllerTest, UnlockAppliesTheRuleAndGoesToTheLevelScreenBehindTheLoadingScreen) {
  struct Case {
    // Finishing level 3 with 3 stored opens 4; finishing 3 again with 5 stored keeps 5, so
    // progress never drops in these cases.
    int stored, played, after;
  } cases[] = {{3, 3, 4}, {5, 3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine().prefs().setInt("Level", c.stored);
    // The round before ends in LevelScreen, so level7 has to be opened again to have controls to
    // call.
    open("level7");
    frames(1);
    Locklevel::levelNumber = c.played;
    controls().UnlockLevel();
    EXPECT_EQ(engine().prefs().getInt("Level"), c.after);
    EXPECT_EQ(screensShown(), (Screens{"PlayScreen", "LoadingScreen"}));
    EXPECT_TRUE(logged("unlocaked level"));
    ASSERT_TRUE(runUntilScene("LevelScreen"));
  }
}

// Uses the plain screen fixture because the scene holds a controller and no canvas; running frames
// and setting the flag must work without logging a problem.
TEST_F(ScreenTest, ABareControllerOnlyHoldsTheFlag) {
  load(R"({"objects": [{"name": "Controls", "components": [{"type": "UIController"}]}]})");
  frames(2);
  comp<UIController>("Controls").setValue(true);
  EXPECT_TRUE(game::isPaused(scene(), game::PauseFlag::uiController));
  EXPECT_TRUE(log::problems().empty());
}

}  // namespace
}  // namespace rw::test
