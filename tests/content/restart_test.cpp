// What the player leaves behind survives a restart: two runs of the game binary on one
// preferences file. The first mutes the sound in a level's pause screen, wins the level and
// goes on; the second starts at the menu as a player would and finds both.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/game_process.hpp"

namespace rw::test {
namespace {

using nlohmann::json;

class RestartTest : public GameProcessTest {
 protected:
  // One run of the game on the shared store; returns its end-state dump.
  json run(std::vector<std::string> args, const std::string& dumpName) {
    args.insert(args.begin(), {"--headless", "--prefs", file("prefs.sqlite").string(), "--dump", file(dumpName).string()});
    ChildResult result = runGame(args);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return readJson(dumpName);
  }
  static const json* object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  static json component(const json& dump, const std::string& path, const std::string& type) {
    if (const json* o = object(dump, path))
      for (const json& c : (*o)["components"])
        if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type << " on " << path;
    return json::object();
  }
};

TEST_F(RestartTest, SoundAndProgressAreAsTheyWereLeft) {
  // From the menu, so that the level is chosen on the level screen and counts as level 7.
  write("first.txt", R"(at 5 tap Canvas/StartScreen/Play
at 30 tap Grid/Level7
# in level7, whose first frame is frame 32 here: mute in the pause screen, resume, then its
# recorded solution 32 frames later than in solutions/level7.txt (hook, tie on to the branch,
# cut the hoist rope), and go on after the win
at 40 tap Controls/Canvas/PlayScreen/Pause
at 43 tap Controls/Canvas/PauseScreen/Card/Sound
at 46 tap Controls/Canvas/PauseScreen/Card/Resume
at 62 wdown -6 5.3
at 66 wmove -5.3 4.3
at 70 wmove -4.6 3.3
at 74 wmove -3.9 2.3
at 78 wmove -3.2 1.3
at 82 wmove -2.5 0.35
at 86 wup -2.5 0.35
at 367 wdown -3.49 1.98
at 370 wmove -2.5 2.5
at 373 wmove -1.3 3.1
at 376 wmove -0.2 3.6
at 379 wmove 0.5 4.0
at 382 wup 0.5 4.0
at 502 wdown -4.9 3.0
at 504 wmove -4.5 3.6
at 506 wmove -4.1 4.2
at 508 wmove -3.7 4.8
at 510 wup -3.7 4.8
at 700 tap Hud/WinPanel/Card/Next
)");
  json first = run({"--pref", "Level=7", "--input", file("first.txt").string()}, "first.json");
  ASSERT_FALSE(first.is_discarded());
  ASSERT_EQ(first["scene"], "LevelScreen");
  ASSERT_TRUE(first["prefs"]["bestScore7"].is_number()) << first["prefs"].dump();
  int best = first["prefs"]["bestScore7"].get<int>();

  write("second.txt", "at 5 tap Canvas/StartScreen/Play\n");
  json second = run({"--input", file("second.txt").string(), "--frames", "60"}, "second.json");
  ASSERT_FALSE(second.is_discarded());
  EXPECT_EQ(second["scene"], "LevelScreen") << "the game starts at the menu";
  EXPECT_EQ(second["prefs"]["Sound"], "sound");
  EXPECT_EQ(component(second, "Music", "AudioSource")["enabled"], false) << "the music stays off";
  EXPECT_EQ(second["prefs"]["Level"], 8);
  EXPECT_EQ(component(second, "Grid/Level8", "LevelSelection")["fields"]["isUnlocked"], true);
  EXPECT_EQ(component(second, "Grid/Level9", "LevelSelection")["fields"]["isUnlocked"], false);
  EXPECT_EQ(component(second, "Canvas/Total/Value", "UIText")["text"], std::to_string(best));
}

}  // namespace
}  // namespace rw::test
