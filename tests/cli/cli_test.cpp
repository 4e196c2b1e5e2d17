// The game binary's command line, run as a child process on a small content folder of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/cli/game_process.hpp"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a content folder with two good scenes and a broken one. order.json lists "tiny"
// first, which makes it the scene a run opens when no option names one.
class CliTest : public GameProcessTest {
 protected:
  void SetUp() override {
    GameProcessTest::SetUp();
    fs::create_directories(file("content") / "scenes");
    write("content/scenes/order.json", R"(["tiny", "other"])");
    write("content/scenes/tiny.json", R"({ "scene": "tiny", "objects": [
        { "name": "Box", "position": [1, 2, 0], "children": [ { "name": "Lid", "position": [0, 1, 0] } ] } ] })");
    write("content/scenes/other.json", R"({ "scene": "other", "objects": [] })");
    // The `]` on the third line arrives while the object is still open, so parsing stops there;
    // the bad-input test expects "broken.json:3:" in the message.
    write("content/scenes/broken.json", "{ \"scene\": \"broken\",\n  \"objects\": [\n    { \"name\": \"A\" ]\n}\n");
  }

  // A run on this test's own small content folder.
  ChildResult run(const std::vector<std::string>& args) { return runGame(args, {"RW_CONTENT=" + file("content").string()}); }

  // Parsing throws if the file is absent or not JSON. Tests that loop reuse one dump name, so they
  // assert the exit code first: after a failed run the file could still hold the previous case's
  // dump.
  nlohmann::json readDump(const std::string& name) {
    std::ifstream in(file(name));
    return nlohmann::json::parse(in);
  }
};

TEST_F(CliTest, BadInputEndsWithCode2AndSaysWhy) {
  // The first line is valid and the second misspells "down", so the message has to give the right
  // line number, counted from 1, as well as the unknown word.
  write("bad.txt", "at 1 down 10 10\nat 10 dwn 3 4\n");
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> said;  // all of these appear in the output
  };
  const std::string badScript = file("bad.txt").string();
  // Some cases are about options that disagree rather than one bad value: --screenshot-at needs
  // --screenshot, and a run of 10 frames has frames 0 to 9, so a shot at frame 10 is one past the
  // end. `file("")` names the test's own folder, which exists but cannot be written as a file.
  const Case cases[] = {
      {{"--scene", "nope"}, {"--scene 'nope'", "no such scene"}},
      {{"--scene", "tiyn"}, {"did you mean 'tiny'"}},
      {{"--scene", "../x"}, {"'../x'", "not a scene name"}},
      {{"--scene", "a/b"}, {"'a/b'", "not a scene name"}},
      {{"--scene", "broken"}, {"content/scenes/broken.json:3:"}},
      {{"--input", badScript}, {badScript, "line 2", "dwn"}},
      {{"--input", file("missing.txt").string()}, {"missing.txt"}},
      {{"--window", "12"}, {"--window", "WIDTHxHEIGHT"}},
      {{"--window", "0x720"}, {"--window"}},
      {{"--platform", "ps5"}, {"--platform", "ps5"}},
      {{"--pref", "novalue"}, {"--pref", "KEY=VALUE"}},
      {{"--pref", "=3"}, {"--pref", "KEY=VALUE"}},
      {{"--log", "loud"}, {"--log", "loud"}},
      {{"--frames", "ten"}, {"--frames"}},
      {{"--no-such-option"}, {"--no-such-option"}},
      {{"--screenshot-at", "3"}, {"--screenshot"}},
      {{"--frames", "10", "--screenshot", "s.png", "--screenshot-at", "10"}, {"only 10 frames"}},
      // Files a run writes go into folders that exist.
      {{"--screenshot", file("no/such/shot.png").string()}, {"--screenshot", "there is no folder"}},
      {{"--dump", file("no/such/dump.json").string()}, {"--dump", "there is no folder"}},
      {{"--prefs", file("no/such/prefs.sqlite").string()}, {"--prefs", "there is no folder"}},
      {{"--prefs", ""}, {"--prefs \"\": names no file"}},
      {{"--dump", file("").string()}, {"--dump", "is a folder"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ChildResult r = run(args);
    std::string shown = ::testing::PrintToString(c.args);
    // A child killed by a signal leaves the exit code at -1, so 2 also shows that the program
    // ended by itself. These are EXPECTs, so one wrong case does not hide the ones after it.
    EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.output;
    for (const std::string& s : c.said) EXPECT_NE(r.output.find(s), std::string::npos) << shown << ": no '" << s << "' in\n" << r.output;
  }
}

TEST_F(CliTest, RunLengthAndDefaultScene) {
  write("script.txt", "# a tap late in the run\nat 3 down 10 10\nat 10 key back\n");
  struct Case {
    std::vector<std::string> args;
    std::string scene;
    long long frames;
  };
  // Frames count from 0, so the script's last event, at frame 10, falls in the 11th frame; 60 more
  // make 71. A run of 0 frames still opens its scene and writes a dump.
  const Case cases[] = {
      {{"--frames", "5"}, "tiny", 5},  // the first scene of order.json
      {{"--scene", "other"}, "other", 1},  // headless, no script: one frame
      {{"--input", file("script.txt").string()}, "tiny", 71},  // the script's last event + 60 frames
      {{"--frames", "0"}, "tiny", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--dump", file("dump.json").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ChildResult r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json dump = readDump("dump.json");
    EXPECT_EQ(dump["scene"], c.scene);
    EXPECT_EQ(dump["frame"], c.frames) << ::testing::PrintToString(c.args);
  }
  // Looks beside the dump after all the runs, without going into subfolders: a finished run must
  // not leave a partly written file under a temporary name.
  for (const auto& entry : fs::directory_iterator(file("")))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "stray temporary file " << entry.path();
}

// The first process only stores and the second only reads, so what the dump shows must have come
// through the file. A value becomes a number only when the whole text is an int that fits: "-4"
// does, "7x" does not. The key ends at the first `=`, so "Eq=a=b" gives "a=b", and an empty value
// is kept, unlike an empty key.
TEST_F(CliTest, PrefsAreTypedAndSurviveTwoProcesses) {
  std::string store = file("prefs.sqlite").string();
  ChildResult first = run({"--headless", "--prefs", store, "--pref", "Level=3", "--pref", "Sound=sound1", "--pref",
                           "Neg=-4", "--pref", "Big=99999999999", "--pref", "Code=7x", "--pref", "Empty=", "--pref",
                           "Eq=a=b"});
  ASSERT_EQ(first.exitCode, 0) << first.output;

  ChildResult second = run({"--headless", "--prefs", store, "--dump", file("dump.json").string()});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  nlohmann::json prefs = readDump("dump.json")["prefs"];
  EXPECT_EQ(prefs["Level"], 3);
  EXPECT_TRUE(prefs["Level"].is_number_integer());
  EXPECT_EQ(prefs["Sound"], "sound1");
  EXPECT_EQ(prefs["Neg"], -4);
  EXPECT_EQ(prefs["Big"], "99999999999");  // too big for an int: kept as text
  EXPECT_EQ(prefs["Code"], "7x");
  EXPECT_EQ(prefs["Empty"], "");
  EXPECT_EQ(prefs["Eq"], "a=b");
}

// A level whose goal is no fuel at all: won 30 frames after it starts.
constexpr const char* kWonAtOnce = R"({ "scene": "level2", "objects": [
    { "name": "Hud", "components": [ { "type": "Canvas" },
        { "type": "GameController", "_fuelCollect": "Hud/Fuel", "_scoreCollect": "Hud/Score", "_totalScore": "Hud/Total",
          "nxtLevel": "Hud/Won", "timelimt": 10, "collectFuel": 0 } ],
      "children": [ { "name": "Fuel", "components": [ { "type": "UIText" } ] },
                    { "name": "Score", "components": [ { "type": "UIText" } ] },
                    { "name": "Total", "components": [ { "type": "UIText" } ] },
                    { "name": "Won", "active": false } ] } ] })";

// The key under which the best score is stored carries the level number, so it reveals which
// number the run played under. The 40 frames leave room for the win at frame 30.
TEST_F(CliTest, LevelOptionPlaysThatLevelUnderItsOwnNumber) {
  write("content/scenes/level2.json", kWonAtOnce);
  struct Case {
    std::vector<std::string> args;
    std::string scene, stored;
  };
  const Case cases[] = {
      {{"--level", "2"}, "level2", "bestScore2"},  // opens the level's scene
      {{"--scene", "level2"}, "level2", "bestScore0"},  // without it, the number stays 0
      {{"--level", "2", "--scene", "level2"}, "level2", "bestScore2"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames", "40", "--dump", file("dump.json").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ChildResult r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json dump = readDump("dump.json");
    EXPECT_EQ(dump["scene"], c.scene);
    // Exactly one entry means that the score did not also land under a second number. It also
    // needs each run to start with empty prefs: the first case stores bestScore2, which would
    // otherwise turn up beside bestScore0 in the second.
    EXPECT_EQ(dump["prefs"].size(), 1u) << dump["prefs"].dump();
    EXPECT_TRUE(dump["prefs"].contains(c.stored)) << ::testing::PrintToString(c.args) << dump["prefs"].dump();
  }
  // 40 is the first number past the range, and "2x" must be refused whole rather than read as 2.
  for (const char* bad : {"40", "-1", "two", "2x", ""}) {
    ChildResult r = run({"--headless", "--level", bad});
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_NE(r.output.find("--level"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("0 to 39"), std::string::npos) << r.output;
  }
  // 7 is within the range, so this run gets past the number check and fails on the scene, which
  // the message has to name.
  ChildResult unmade = run({"--headless", "--level", "7"});
  EXPECT_EQ(unmade.exitCode, 2) << "no level7 in this content";
  EXPECT_NE(unmade.output.find("level7"), std::string::npos) << unmade.output;
}

// The dump shows that the pref was really set during the run; without that, the absence of the two
// folders would prove little.
TEST_F(CliTest, HeadlessRunLeavesThePlayersStoreAlone) {
  ChildResult r = run({"--headless", "--pref", "Level=9", "--dump", file("dump.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(readDump("dump.json")["prefs"]["Level"], 9);
  EXPECT_FALSE(fs::exists(file("xdg"))) << "a headless run wrote to the player's data folder";
  EXPECT_FALSE(fs::exists(file("home")));
}

TEST_F(CliTest, ScreenshotIsAPng) {
  for (std::vector<std::string> extra : {std::vector<std::string>{}, {"--screenshot-at", "1"}}) {
    std::vector<std::string> args = {"--headless", "--frames", "3", "--screenshot", file("shot.png").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // Keeps the second round from passing on the first round's image. Removing a file that does
    // not exist is not an error, so the first round is fine too.
    fs::remove(file("shot.png"));
    ChildResult r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(file("shot.png"), std::ios::binary);
    // Zeroed so that a missing or empty file compares as null characters and fails the check. A
    // PNG begins with a non-text byte followed by the letters "PNG", hence the comparison from the
    // second byte.
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  }
}

}  // namespace
}  // namespace rw::test
