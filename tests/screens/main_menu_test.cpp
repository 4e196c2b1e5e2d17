// The main menu, on the game's own START scene: its panels, their animations and the 0.2-second
// close, the sound button, the back key, quitting and play.
#include "game/screens/splace_screen.hpp"
#include "game/state/game_state.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/application.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "tests/screens/screen_fixture.hpp"

namespace rw::test {
namespace {

using game::SplaceScreen;

// Each test starts from a freshly opened menu that has run one frame. Panels are named by their
// path below Canvas, and each panel object carries its own Animator, whose current state tells
// which animation was asked for.
class MainMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    open("START");
    frames(1);
  }
  SplaceScreen& menu() { return comp<SplaceScreen>("Menu"); }
  std::string state(const std::string& panel) { return comp<Animator>("Canvas/" + panel).currentState(); }
};

TEST_F(MainMenuTest, StartsOnTheStartPanelWithEverythingElseHidden) {
  EXPECT_TRUE(shown("Canvas/StartScreen"));
  for (const char* hidden : {"Canvas/LoadingScreen", "Canvas/SettingsPanel", "Canvas/AboutPanel", "Canvas/ExitPanel", "Canvas/Spinner"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  // The caption can be read although the spinner is hidden, and it must be empty until play is
  // pressed.
  EXPECT_EQ(comp<UIText>("Canvas/Spinner/Caption").text(), "");
}

TEST_F(MainMenuTest, PanelsOpenAndCloseWithTheirStatesAndGoAFifthOfASecondAfterClosing) {
  struct Case {
    const char* button;  // on the start panel
    const char* panel;
    const char* close;   // the button that closes it
    const char* opening;
    const char* closing;
  } cases[] = {
      {"StartScreen/Settings", "SettingsPanel", "SettingsPanel/Card/Close", "setting_animatio", "settingoff"},
      {"StartScreen/About", "AboutPanel", "AboutPanel/Card/Close", "abouton1", "aboutoff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    tap(std::string("Canvas/") + c.button);
    EXPECT_TRUE(shown(std::string("Canvas/") + c.panel));
    EXPECT_EQ(state(c.panel), c.opening);
    frames(30);  // the opening state has played out
    // The card has to end its opening at exactly full size.
    EXPECT_FLOAT_EQ(object(std::string("Canvas/") + c.panel + "/Card").transform().localScale().x, 1);

    tap(std::string("Canvas/") + c.close);
    EXPECT_EQ(state(c.panel), c.closing);
    EXPECT_TRUE(shown(std::string("Canvas/") + c.panel)) << "the closing state plays first";
    // At 60 frames a second 0.2 s is 12 frames. The 3 frames in tap leave the panel visible for
    // the check above, and 12 more make 15, past the due time.
    frames(12);  // 0.2 s after the close, counted from the click (3 frames in tap)
    EXPECT_FALSE(shown(std::string("Canvas/") + c.panel));
    EXPECT_TRUE(shown("Canvas/StartScreen")) << "the start panel stays underneath";
  }
}

// The methods are called directly so that no frames pass inside a tap. The close is asked for at
// frame 20 and due 12 frames later. Reopening after 6 frames does not cancel or postpone it: 6 + 7
// = 13 frames after the close, the panel is gone.
TEST_F(MainMenuTest, AReopenedPanelStillGoesWhenItsEarlierCloseComesDue) {
  menu().OnClickSetting(true);
  frames(20);
  menu().OnClickSetting(false);
  frames(6);
  menu().OnClickSetting(true);
  EXPECT_EQ(state("SettingsPanel"), "setting_animatio");
  frames(7);
  EXPECT_FALSE(shown("Canvas/SettingsPanel")) << "the pending close switched the reopened panel off";
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitPanelAndPlaysItAgainWhileShown) {
  backKey();
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
  EXPECT_EQ(state("ExitPanel"), "exiton");
  frames(10);
  // The time is kept because the state name is the same before and after the second press; only a
  // smaller time shows that the animation began again.
  float played = comp<Animator>("Canvas/ExitPanel").stateTime();
  backKey();
  EXPECT_TRUE(shown("Canvas/ExitPanel"));
  EXPECT_LT(comp<Animator>("Canvas/ExitPanel").stateTime(), played) << "exiton restarted";

  tap("Canvas/ExitPanel/Card/No");
  EXPECT_EQ(state("ExitPanel"), "exitoff");
  frames(12);
  EXPECT_FALSE(shown("Canvas/ExitPanel"));
  EXPECT_FALSE(engine().app().quitRequested());

  backKey();
  tap("Canvas/ExitPanel/Card/Yes");
  EXPECT_TRUE(engine().app().quitRequested());
}

TEST_F(MainMenuTest, PlayOpensTheLevelScreenBehindTheSpinnerOnly) {
  menu().OnClickPlay();
  // No frame runs between the two presses, so the second arrives before the first load can finish.
  // The screen must still open without a logged error.
  menu().OnClickPlay();  // a second press loads the same scene
  EXPECT_TRUE(shown("Canvas/Spinner"));
  EXPECT_FALSE(shown("Canvas/LoadingScreen")) << "the menu's loading panel stays off";
  EXPECT_EQ(comp<UIText>("Canvas/Spinner/Caption").text(), "l O A        I N G");
  ASSERT_TRUE(runUntilScene("LevelScreen"));
  EXPECT_FALSE(errorMentions("error: "));
}

// This fixture does not open START in its setup, because the stored setting has to be written
// before the menu starts.
class MenuSoundTest : public ScreenTest {};

TEST_F(MenuSoundTest, TheStoredSettingSetsTheFlagAndTheImageAndAPressTogglesBoth) {
  struct Case {
    const char* stored;
    // On this screen the shared score variable holds the sound flag. "sound" goes with 1 and
    // "sound1" with 0, and the image's red channel tells the two sprites apart: 0x8d for 1, 0x2a
    // for 0.
    int32_t flagAtStart;
    float imageRedAtStart;  // _sprite[0] is teal (sound on), _sprite[1] grey (off)
    const char* storedAfterPress;
    int32_t flagAfterPress;
  } cases[] = {
      {"sound", 1, 0x8d / 255.0f, "sound1", 0},
      {"sound1", 0, 0x2a / 255.0f, "sound", 1},
      {"", 0, 0x2a / 255.0f, "sound", 1},  // a first start: sound on, the image as authored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The variable is static and outlives the scene. The second case ends with it at 1, so without
    // this reset the last case would not start from a known 0.
    game::maincode::score = 0;
    // An empty text in the table stands for no stored key. The key is deleted because the press in
    // the case before has stored one.
    if (*c.stored) engine().prefs().setString("Sound", c.stored);
    else engine().prefs().deleteKey("Sound");
    open("START");
    frames(1);
    auto& image = comp<UIImage>("Canvas/SettingsPanel/Card/Sound");
    EXPECT_EQ(game::maincode::score, c.flagAtStart);
    EXPECT_NEAR(image.sprite().color.r, c.imageRedAtStart, 1e-3);

    // A press with nothing stored acts as it does from "sound1": it stores "sound" and sets the
    // flag to 1. No frame runs before the checks, so the flag, the preference and the image must
    // all change within the call.
    comp<SplaceScreen>("Menu").OnClickSound();
    EXPECT_EQ(game::maincode::score, c.flagAfterPress);
    EXPECT_EQ(engine().prefs().getString("Sound"), c.storedAfterPress);
    EXPECT_NEAR(image.sprite().color.r, c.flagAfterPress ? 0x8d / 255.0f : 0x2a / 255.0f, 1e-3) << "at once";
  }
}

}  // namespace
}  // namespace rw::test
