#include "platform/input/input_script.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using rw::InputEvent;
using Kind = rw::InputEvent::Kind;

namespace {

TEST(InputScript, ValidScriptInFrameOrder) {
  const char* script =
      "# a whole-line comment\n"
      "\n"
      "at 10 down 640 360        # screen pixels\n"
      "at 5 touch-begin 640 360\n"
      "   at 10 wdown 1.5 -2\t# same frame as the down: stays after it\n"
      "at 12 move 700.25 300\r\n"
      "at 0 key back\n"
      "at 40 tap Canvas/Play Button   # rest of the line, trimmed\n"
      "at\t10\tup\t+3\t1e2\n"
      "at 6 touch-move 650 360\n"
      "at 7 touch-end 650 360\n"
      "at 11 wmove 2 2\n"
      "at 12 wup 2 2";  // no final newline
  auto result = rw::parseInputScript(script);
  ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(result))
      << std::get<rw::InputScriptError>(result).message;
  auto& events = std::get<std::vector<InputEvent>>(result);

  struct Expected {
    long long frame;
    Kind kind;
    float x, y;
    std::string text;
    int line;
  } expected[] = {
      {0, Kind::Key, 0, 0, "back", 7},
      {5, Kind::TouchBegin, 640, 360, "", 4},
      {6, Kind::TouchMove, 650, 360, "", 10},
      {7, Kind::TouchEnd, 650, 360, "", 11},
      {10, Kind::Down, 640, 360, "", 3},
      {10, Kind::WorldDown, 1.5f, -2, "", 5},
      {10, Kind::Up, 3, 100, "", 9},
      {11, Kind::WorldMove, 2, 2, "", 12},
      {12, Kind::Move, 700.25f, 300, "", 6},
      {12, Kind::WorldUp, 2, 2, "", 13},
      {40, Kind::Tap, 0, 0, "Canvas/Play Button", 8},
  };
  // A fatal check, since the loop below indexes `expected` by the number of events.
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(events[i].frame, expected[i].frame);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    // Exact comparison works here because values such as 700.25 and 1.5 have an exact float form.
    EXPECT_EQ(events[i].x, expected[i].x);
    EXPECT_EQ(events[i].y, expected[i].y);
    EXPECT_EQ(events[i].text, expected[i].text);
    EXPECT_EQ(events[i].line, expected[i].line);
  }
  EXPECT_EQ(rw::inputEventVerb(Kind::TouchBegin), "touch-begin");
}

TEST(InputScript, EmptyAndCommentOnlyScriptsHaveNoEvents) {
  // The last text begins with the three bytes of a UTF-8 byte order mark, which must be skipped
  // for the "#" to count as the start of the line.
  for (const char* text : {"", "\n\n", "# nothing\n   # here\n", "\xEF\xBB\xBF# a BOM first\n"}) {
    auto result = rw::parseInputScript(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(result)) << text;
    EXPECT_TRUE(std::get<std::vector<InputEvent>>(result).empty());
  }
}

// An hour at 60 frames a second is 60 * 60 * 60 = 216000 frames. Counting from 0, the last one is
// 215999, and it is still accepted.
TEST(InputScript, TheLastFrameAScriptMayNameIsAnHourIn) {
  auto result = rw::parseInputScript("at " + std::to_string(rw::kLastScriptFrame) + " key back");
  ASSERT_TRUE(std::holds_alternative<std::vector<rw::InputEvent>>(result));
  EXPECT_EQ(std::get<std::vector<rw::InputEvent>>(result).at(0).frame, 215999);
}

// Each script has one bad line, and the error must carry its number even after good or blank
// lines. 9223372036854775807 still fits a signed 64-bit integer and 99999999999999999999 does not,
// yet both must be reported as too large. 1e60 is a valid number but overflows a float, so it
// counts as not finite, like "nan" and "inf". Comments are cut off first, which leaves "tap    #
// only a comment" without a path.
TEST(InputScript, MalformedLinesNameTheLine) {
  struct Case {
    std::string script;
    int line;
    std::string messagePart;
  } cases[] = {
      {"at 1 down 1 1\n\n\nat 10 dwn 3 4", 4,
       "line 4: 'at 10 dwn 3 4': unknown event 'dwn' (expected down, move, up, wdown, wmove, wup, tap, key, "
       "touch-begin, touch-move, touch-end)"},
      {"down 1 2", 1, "expected a line 'at <frame> <event> ...'"},
      {"at", 1, "missing frame"},
      {"at 10", 1, "missing event"},
      {"# c\nat -3 down 1 2", 2, "negative"},
      {"at 1.5 down 1 2", 1, "not a whole number"},
      {"at ten down 1 2", 1, "not a whole number"},
      {"at 99999999999999999999 down 1 2", 1, "too large"},
      {"at 9223372036854775807 key back", 1, "too large (a script's events lie in frames 0 to 215999"},
      {"at 1 key back\nat 216000 key back", 2, "too large"},
      {"at 1 down 1", 1, "down takes 2 numbers but got 1"},
      {"at 1 move", 1, "move takes 2 numbers but got 0"},
      {"at 1 up 1 2 3", 1, "up takes 2 numbers but got 3"},
      {"at 1 wdown 1 2 # ok\nat 2 wdown x 2", 2, "x 'x' is not a finite number"},
      {"at 1 touch-begin 1 2px", 1, "y '2px' is not a finite number"},
      {"at 1 down nan 2", 1, "not a finite number"},
      {"at 1 wmove 1 inf", 1, "not a finite number"},
      {"at 1 down 1e60 2", 1, "not a finite number"},
      {"at 1 key escape", 1, "unknown key 'escape'"},
      {"at 1 key", 1, "key takes 1 name but got 0"},
      {"at 1 key back back", 1, "key takes 1 name but got 2"},
      {"at 1 tap", 1, "tap needs an object path"},
      {"at 1 tap    # only a comment", 1, "tap needs an object path"},
      {"at 1 DOWN 1 2", 1, "unknown event 'DOWN'"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto result = rw::parseInputScript(c.script);
    ASSERT_TRUE(std::holds_alternative<rw::InputScriptError>(result));
    auto& error = std::get<rw::InputScriptError>(result);
    EXPECT_EQ(error.line, c.line);
    // The message opens with the line number followed by a quote of the line, so it makes sense
    // without the `line` field.
    EXPECT_TRUE(error.message.starts_with("line " + std::to_string(c.line) + ": '")) << error.message;
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.message;
  }
}

TEST(InputScript, LoadFromFile) {
  std::random_device rd;
  fs::path file = fs::temp_directory_path() / ("rw-input-script-" + std::to_string(rd()) + ".txt");
  // Written out of order on purpose of the check below: the release comes first in the file, yet
  // the press must be the first event.
  std::ofstream(file) << "at 3 up 1 2\nat 1 down 1 2\n";
  auto result = rw::loadInputScript(file);
  // Removed before the first assertion, so a failing test leaves no file behind. The path is then
  // used again as one that does not exist.
  fs::remove(file);
  ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(result));
  auto& events = std::get<std::vector<InputEvent>>(result);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, Kind::Down);

  auto missing = rw::loadInputScript(file);
  ASSERT_TRUE(std::holds_alternative<rw::InputScriptError>(missing));
  // Script lines start at 1, so 0 cannot be mistaken for a bad line.
  EXPECT_EQ(std::get<rw::InputScriptError>(missing).line, 0);
  EXPECT_NE(std::get<rw::InputScriptError>(missing).message.find(file.string()), std::string::npos);
  // A directory exists but cannot be read as a script, so it must give an error rather than an
  // empty list of events.
  auto folder = rw::loadInputScript(fs::temp_directory_path());
  ASSERT_TRUE(std::holds_alternative<rw::InputScriptError>(folder));
  EXPECT_EQ(std::get<rw::InputScriptError>(folder).line, 0);
}

}  // namespace
