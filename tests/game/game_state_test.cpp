/*
 * Checks the sound setting, the level progress and the pause lookups against the engine's
 * preferences and the loaded scene. The sound choice lives twice, as a stored string and as the
 * global `maincode::score`: loading copies the string into the flag, and toggling changes both.
 * Unlocking compares the stored level with the global `Locklevel::levelNumber`. Since these values
 * persist between the cases of a table, each case sets both sides before its call.
 */
#include <gtest/gtest.h>

#include "game/screens/button.hpp"
#include "game/screens/ui_controller.hpp"
#include "game/state/preference_keys.hpp"
#include "game/state/progress.hpp"
#include "game/state/sound_setting.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game {
namespace {

class GameStateTest : public test::GameTest {
 protected:
  Prefs& prefs() { return engine().prefs(); }
};

TEST_F(GameStateTest, FirstStartHasSoundOnAndOnlyLevelZeroOpen) {
  loadSoundSetting(prefs());
  EXPECT_EQ(maincode::score, 0);
  EXPECT_TRUE(isLevelOpen(prefs(), 0));
  EXPECT_FALSE(isLevelOpen(prefs(), 1));
  for (int level = 0; level < 40; ++level) EXPECT_EQ(bestScore(prefs(), level), 0);
}

// The stored words read against intuition: "sound" means muted (1) and "sound1" means sound on
// (0). The match is exact, so "SOUND", an empty string or an unknown word keeps the flag as it
// was.
TEST_F(GameStateTest, StoredSoundValueSetsTheFlagAndOthersLeaveIt) {
  struct Case {
    const char* stored;
    int before, after;
  } cases[] = {{"sound", 0, 1}, {"sound1", 1, 0}, {"", 1, 1}, {"SOUND", 0, 0}, {"mute", 1, 1}};
  for (auto& c : cases) {
    prefs().setString(prefkeys::kSound, c.stored);
    maincode::score = c.before;
    loadSoundSetting(prefs());
    EXPECT_EQ(maincode::score, c.after) << "stored '" << c.stored << "'";
  }
}

TEST_F(GameStateTest, TwoTogglesEndWhereTheyStarted) {
  prefs().setString(prefkeys::kSound, prefkeys::kSoundOn);
  loadSoundSetting(prefs());
  log::clearCaptured();
  EXPECT_TRUE(toggleSound(prefs()));
  EXPECT_EQ(maincode::score, 1);
  EXPECT_EQ(prefs().getString(prefkeys::kSound), "sound");
  EXPECT_TRUE(toggleSound(prefs()));
  EXPECT_EQ(maincode::score, 0);
  EXPECT_EQ(prefs().getString(prefkeys::kSound), "sound1");
  EXPECT_EQ(log::debugLines(), (std::vector<std::string>{"save", "save"}));

  maincode::score = 7;  // only AddPoints writes such values; a toggle then does nothing
  EXPECT_FALSE(toggleSound(prefs()));
  EXPECT_EQ(maincode::score, 7);
  EXPECT_EQ(prefs().getString(prefkeys::kSound), "sound1");
}

// Only equality unlocks: 5 stored and 5 played gives 6, while replaying level 2 leaves 5. A played
// level above the stored one, 7 against 3, changes nothing either.
TEST_F(GameStateTest, UnlockRaisesLevelOnlyFromTheHighestOpenLevel) {
  struct Case {
    int stored, played, after;
  } cases[] = {{5, 2, 5}, {5, 5, 6}, {0, 0, 1}, {3, 7, 3}};
  for (auto& c : cases) {
    prefs().setInt(prefkeys::kLevel, c.stored);
    Locklevel::levelNumber = c.played;
    unlockNextLevel(prefs());
    EXPECT_EQ(prefs().getInt(prefkeys::kLevel), c.after) << "stored " << c.stored << ", played " << c.played;
  }
}

TEST_F(GameStateTest, PauseLookupsFindTheSceneControllerAndForgetItAfterAChange) {
  EXPECT_FALSE(isPaused(scene(), PauseFlag::button)) << "no panel in the scene reads as not paused";
  EXPECT_EQ(UIController::Instance(scene()), nullptr);
  load(R"({"objects": [{"name": "Panel", "components": [{"type": "Button"}]},
                       {"name": "Controls", "components": [{"type": "UIController"}]}]})");
  Button* panel = Button::Instance(scene());
  ASSERT_NE(panel, nullptr);
  // Both class names must lead to the same component.
  EXPECT_EQ(Button2::Instance(scene()), panel);
  panel->setValue(true);
  EXPECT_TRUE(isPaused(scene(), PauseFlag::button));
  EXPECT_FALSE(isPaused(scene(), PauseFlag::uiController));

  // The second scene has a panel but no UIController, so a lookup still holding on to the first
  // scene's objects would fail one of these checks.
  load(R"({"objects": [{"name": "Panel", "components": [{"type": "Button"}]}]})", "next");
  ASSERT_NE(Button::Instance(scene()), nullptr);
  EXPECT_FALSE(isPaused(scene(), PauseFlag::button)) << "a new scene's panel starts unpaused";
  EXPECT_EQ(UIController::Instance(scene()), nullptr);
}

}  // namespace
}  // namespace rw::game
