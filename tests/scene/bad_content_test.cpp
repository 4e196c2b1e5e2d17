// Content that once crashed the game or loaded as nonsense: each is refused with the loader's
// own message (file, object path, field; the line where the text itself is wrong), nothing of
// it is left, and the engine runs on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/scene/scene_manager.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

namespace fs = std::filesystem;

// A content folder with templates that use themselves, directly and through each other's
// children.
class BadContentTest : public test::EngineTest {
 protected:
  // Writes the content folder before handing its path to the engine options, so the templates are
  // on disk by the time the engine can look for them.
  EngineOptions options() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    root_ = fs::temp_directory_path() / ("rw_bad_content_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "templates");
    // Each stream is a temporary that closes at the end of its statement, so the file is fully
    // written before the next step.
    std::ofstream(root_ / "templates" / "tself.json") << R"({"use": "@templates/tself"})";
    // This file and the next form the indirect cycle: ta has a child that uses tb, and tb has a
    // child that uses ta.
    std::ofstream(root_ / "templates" / "ta.json") << R"({"name": "A", "children": [{"use": "@templates/tb"}]})";
    std::ofstream(root_ / "templates" / "tb.json") << R"({"name": "B", "children": [{"use": "@templates/ta"}]})";
    // A sound template, so that the case renaming it to "x/y" can fail on the new name alone.
    std::ofstream(root_ / "templates" / "ok.json") << R"({"name": "Ok"})";
    EngineOptions o;
    o.contentRoot = root_;
    return o;
  }
  // The base class goes first, so the fixture's own teardown still finds the content folder in
  // place.
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(root_);
  }
  // Loads `text` as scene "bad"; the error ("" if it loaded).
  std::string loadBad(const std::string& text) { return engine().scenes().loadFromText("bad", text); }

  fs::path root_;
};

// `inner` wrapped in `depth` levels of [ ].
std::string nestedArrays(size_t depth, const std::string& inner) {
  // For example, depth 2 around "0" gives [[0]]. With an empty inner text the innermost array is
  // simply empty.
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// An object with children nested `depth` deep.
std::string nestedChildren(size_t depth) {
  std::string text;
  // Each level opens an object and an array, so it costs two levels of JSON nesting. Inside
  // sceneWith, 210 levels make 2 + 420 + 1 = 423, which stays under the text limit of 512 and so
  // reaches the separate limit of 200 nested objects. 10000 levels make 20003 and are stopped by
  // the text limit.
  for (size_t i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (size_t i = 0; i < depth; ++i) text += "]}";
  return text;
}

std::string sceneWith(const std::string& object) { return R"({"objects": [)" + object + "]}"; }

// The text is spliced in as it stands behind a Body2D, so it may hold several components parted by
// commas; the huge mass case passes a collider and a second Body2D this way.
std::string bodyWith(const std::string& components) {
  return sceneWith(R"({"name": "A", "components": [{"type": "Body2D"}, )" + components + "]}");
}

TEST_F(BadContentTest, EveryBadSceneIsRefusedWithTheLoadersOwnMessage) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> mentions;
  } cases[] = {
      // Templates that never end.
      {"a template that uses itself", sceneWith(R"({"use": "@templates/tself"})"),
       {"templates/tself.json", "uses itself", "@templates/tself -> @templates/tself"}},
      {"a cycle through children", sceneWith(R"({"use": "@templates/ta"})"),
       {"uses itself", "@templates/ta -> @templates/tb -> @templates/ta"}},
      {"use without @", sceneWith(R"({"use": "templates/ta"})"), {"bad.json", "write it \"@templates/ta\""}},
      // Wrong JSON types and numbers beyond range.
      {"a name that is a number", sceneWith(R"({"name": 5})"), {"bad.json", "\"name\" must be a string, got 5"}},
      {"a number beyond a double", sceneWith("{\"name\": \"A\",\n \"position\": [1e400, 0, 0]}"),
       {"bad.json:2:", "not a usable number", "1e400"}},
      {"a position beyond a float", sceneWith(R"({"name": "A", "position": [1e39, 0, 0]})"),
       {"object 'A'", "within +-3.4e38"}},
      {"a rotation beyond a float", sceneWith(R"({"name": "A", "rotation": 1e39})"), {"object 'A'", "within +-3.4e38"}},
      {"a far position", sceneWith(R"({"name": "A", "position": [3e38, 0, 0]})"), {"object 'A'", "\"position\""}},
      {"a huge radius", bodyWith(R"({"type": "CircleCollider2D", "radius": 1e20})"),
       {"object 'A'", "CircleCollider2D", "field 'radius'", "from 0 to 10000"}},
      {"a huge box", bodyWith(R"({"type": "BoxCollider2D", "size": [1e30, 1e30]})"), {"field 'size'", "above 0"}},
      {"a huge scale on a body", sceneWith(R"({"name": "A", "scale": 1e20, "components": [{"type": "Body2D"}]})"),
       {"object 'A'", "\"scale\""}},
      {"a huge negative scale", sceneWith(R"({"name": "A", "scale": -1e30})"), {"object 'A'", "\"scale\""}},
      {"a huge mass", bodyWith(R"({"type": "CircleCollider2D", "radius": 1}, {"type": "Body2D", "mass": 3e38})"),
       {"Body2D", "field 'mass'"}},
      {"a huge gravity scale", sceneWith(R"({"name": "A", "components": [{"type": "Body2D", "gravityScale": 3e38}]})"),
       {"Body2D", "field 'gravityScale'"}},
      // Values that load but mean nothing.
      {"a negative radius", bodyWith(R"({"type": "CircleCollider2D", "radius": -1})"), {"field 'radius'", "got -1"}},
      {"a negative box", bodyWith(R"({"type": "BoxCollider2D", "size": [-2, -3]})"), {"field 'size'"}},
      {"a flat box", bodyWith(R"({"type": "BoxCollider2D", "size": [0, 1]})"), {"field 'size'"}},
      {"scale 0", sceneWith(R"({"name": "A", "scale": [1, 0]})"), {"object 'A'", "other than 0"}},
      {"a negative sprite", sceneWith(R"({"name": "A", "components": [{"type": "Sprite", "size": [-5, -5]}]})"),
       {"Sprite", "field 'size'"}},
      {"a colour out of range", sceneWith(R"({"name": "A", "components": [{"type": "Sprite", "color": [1e308, -5, 2, 9]}]})"),
       {"Sprite", "field 'color'"}},
      {"an order beyond an int", sceneWith(R"({"name": "A", "components": [{"type": "Sprite", "sortingOrder": 4294967296}]})"),
       {"field 'sortingOrder'", "-2147483648 to 2147483647"}},
      {"a name with a slash", sceneWith(R"({"name": "A/B"})"), {"bad.json", "must not contain '/'"}},
      {"an empty name", sceneWith(R"({"name": ""})"), {"bad.json", "must not be empty"}},
      {"a name that climbs", sceneWith(R"({"name": ".."})"), {"bad.json", "must not be '..'"}},
      {"a renamed use with a slash", sceneWith(R"({"use": "@templates/ok", "name": "x/y"})"), {"must not contain '/'"}},
      // Nesting that would overflow the stack.
      {"children 10 000 deep", sceneWith(nestedChildren(10000)), {"bad.json:1:", "nest more than 512 deep"}},
      {"children 210 deep", sceneWith(nestedChildren(210)), {"bad.json", "objects nest more than 200 deep"}},
      {"a deep position", sceneWith(R"({"name": "A", "position": )" + nestedArrays(100000, "0") + "}"),
       {"bad.json:1:", "nest more than"}},
      {"a deep camera", R"({"camera": )" + nestedArrays(100000, "") + R"(, "objects": []})", {"bad.json:1:", "nest more than"}},
      {"a play area inside out", R"({"camera": {"playArea": [4, -6, -4, 6]}, "objects": []})", {"bad.json", "playArea", "left < right"}},
      {"a play area of three numbers", R"({"camera": {"playArea": [-4, -6, 4]}, "objects": []})", {"bad.json", "[left, bottom, right, top]"}},
  };
  // One running scene serves all the cases, so whatever a refused scene left behind would show up
  // in the checks that follow.
  load(R"({"objects": [{"name": "Keep"}]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error = loadBad(c.text);
    // Stops the whole test, since a scene that did load would have replaced Keep and made the
    // remaining cases meaningless.
    ASSERT_NE(error, "") << "the scene should not load";
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    // The JSON library puts this marker in its own exception texts; finding it means that such a
    // text was passed on unedited.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << "a bare library message: " << error;
    // Some cases hold 100000 brackets, so a message that quoted its input in full would break this
    // bound.
    EXPECT_LT(error.size(), 1000u) << error.substr(0, 1000);
    EXPECT_NE(scene().findByPath("Keep"), nullptr) << "the running scene goes on";
    // Keep is the one object expected. A half-built scene would raise the count even if Keep were
    // still found.
    EXPECT_EQ(scene().objects().size(), 1u) << "nothing of a failed scene is left";
  }
  frames(2);
}

TEST_F(BadContentTest, ASpawnOfATemplateThatUsesItselfFailsAndTheGameGoesOn) {
  load(R"({"objects": [{"name": "Keep"}]})");
  // Empties the captured log, so the problems read below come from this test's spawns and not from
  // the load.
  log::clearCaptured();
  // The first template names itself directly, the second comes back to itself by way of tb.
  for (const char* name : {"templates/tself", "templates/ta"}) {
    SCOPED_TRACE(name);
    TemplateRef ref{std::string("@") + name, engine().scenes().templates().get(std::string("@") + name)};
    EXPECT_EQ(engine().spawn(ref, {}, {}), nullptr);
    // back() on an empty list is undefined, so the check has to end the test before the next line
    // reads it.
    ASSERT_FALSE(log::problems().empty());
    EXPECT_NE(log::problems().back().find("uses itself"), std::string::npos) << log::problems().back();
    // The count is taken after a frame, so objects that a failed spawn had left waiting to join
    // the scene would have a chance to show.
    frames(1);
    EXPECT_EQ(scene().objects().size(), 1u);
  }
}

TEST_F(BadContentTest, SceneChangesLeaveABigSceneInOnePass) {
  // A hundred thousand roots leave in a pass over them, not one pass each (which took seconds).
  std::string text = R"({"objects": [)";
  // The comma goes in front of each object but the first, which keeps the list valid JSON without
  // a trailing comma.
  for (int i = 0; i < 100000; ++i) text += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) + "\"}";
  text += "]}";
  load(text);
  EXPECT_EQ(scene().objects().size(), 100000u);
  // This load is the point of the test: it makes all 100000 roots leave at once. No time is
  // measured, so a slow removal would show in how long the test runs, not as a failed check.
  load(R"({"objects": [{"name": "Next"}]})");
  frames(1);
  EXPECT_EQ(scene().objects().size(), 1u);
}

TEST(LogText, ControlCharactersBadUtf8AndHugeInputAreNotEchoed) {
  EXPECT_EQ(log::printable("tap Canvas/Play"), "tap Canvas/Play");
  EXPECT_EQ(log::printable("caf\xc3\xa9 \xe2\x86\x92"), "caf\xc3\xa9 \xe2\x86\x92") << "UTF-8 stays as it is";
  // Just the control bytes are replaced, by a backslash, an x and two upper-case hex digits. The
  // "[2J" behind the escape byte is ordinary text and stays, but without that byte a terminal no
  // longer takes it as a command.
  EXPECT_EQ(log::printable("a\x1b[2Jb\n\x7f"), "a\\x1B[2Jb\\x0A\\x7F");
  // FF never occurs in UTF-8. C3 announces a second byte, but "(" cannot be one, so C3 is escaped
  // and the bracket kept. ED A0 80 has the shape of a three-byte character but encodes the
  // surrogate U+D800, so all three bytes are escaped.
  EXPECT_EQ(log::printable("x\xff\xc3(\xed\xa0\x80"), "x\\xFF\\xC3(\\xED\\xA0\\x80") << "stray, cut short, surrogate";
  std::string huge(1 << 20, 'p');
  std::string shown = log::printable(huge);
  // The text is 1048576 bytes long. The 40 spare characters leave room for the closing note, which
  // the next check looks for.
  EXPECT_LT(shown.size(), log::kLongestMessage + 40);
  EXPECT_NE(shown.find("bytes more"), std::string::npos);
}

}  // namespace
}  // namespace rw
