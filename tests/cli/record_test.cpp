// --record: a run's input comes out as an input script that replays to the same game. The
// recorded runs here are scripted (a script drives Input just as the mouse does), so the
// recording can be checked against a known end state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/game_process.hpp"

namespace rw::test {
namespace {

class RecordTest : public GameProcessTest {
 protected:
  // A headless run of the game's own content with `args`, its dump in `dump`.
  ChildResult run(std::vector<std::string> args, const std::string& dump) {
    args.insert(args.begin(), "--headless");
    args.insert(args.end(), {"--dump", file(dump).string()});
    return runGame(args);
  }
  // Fails the test (by throwing) when the run wrote no dump.
  nlohmann::json dump(const std::string& name) { return nlohmann::json::parse(read(name)); }
};

TEST_F(RecordTest, ARecordedRunReplaysToTheSameEndState) {
  const struct Case {
    const char* what;
    std::vector<std::string> opening;  // how the run starts
    std::string script;
    const char* recordedVerbs;  // what the recording must use
  } cases[] = {
      // On a level: a rope laid by dragging across the world, the game paused and resumed on
      // the pause panel's buttons, the rope cut with a swipe.
      {"a level",
       {"--level", "0"},
       "at 20 wdown -6.45 -0.2\nat 24 wmove -4 1.5\nat 28 wmove -2.2 3.3\nat 36 wup -2.2 3.3\n"
       "at 60 tap ButtonPanel/Canvas/Pause\nat 100 tap ButtonPanel/Canvas/PausePanel/Card/Resume\n"
       "at 150 wdown -3 2\nat 152 wmove -1.5 2\nat 154 wmove 0 2\nat 156 wup 0 2\n",
       "wdown"},
      // On the menu, where every press lands on the UI: screen pixels.
      {"the menu", {"--scene", "START"}, "at 30 tap Canvas/StartScreen/Play\n", " down "},
      // On a level, a drag that starts on the pause button and wanders over the world stays in
      // pixels to its end (1280x720: the button is at the top right).
      {"a drag from a button",
       {"--level", "0"},
       "at 30 down 1216 64\nat 32 move 1100 200\nat 34 move 900 400\nat 40 up 900 400\n",
       "at 34 move 900 400\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("script.txt", c.script);
    std::vector<std::string> first = c.opening;
    first.insert(first.end(), {"--input", file("script.txt").string(), "--record", file("rec.txt").string(),
                               "--frames", "480"});
    ChildResult recorded = run(first, "first.json");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string recording = read("rec.txt");
    EXPECT_NE(recording.find(c.recordedVerbs), std::string::npos) << recording;

    std::vector<std::string> second = c.opening;
    second.insert(second.end(), {"--input", file("rec.txt").string(), "--frames", "480"});
    ChildResult replayed = run(second, "second.json");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    nlohmann::json end = dump("first.json");
    EXPECT_TRUE(end["errors"].empty()) << end["errors"];
    EXPECT_EQ(nlohmann::json::diff(end, dump("second.json")), nlohmann::json::array()) << recording;
  }
}

TEST_F(RecordTest, ARecordingThatCannotBeWrittenIsAnErrorBeforeTheRun) {
  ChildResult result = run({"--scene", "START", "--frames", "2", "--record", file("no/such/folder/rec.txt").string()},
                           "end.json");
  EXPECT_EQ(result.exitCode, 2) << result.output;
  EXPECT_NE(result.output.find("--record"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace rw::test
