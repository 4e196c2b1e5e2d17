/*
 * Builds a small scene from inline JSON, runs it briefly and compares the document from dumpState
 * with known values, then tries writeJsonFile on a temporary folder. DumpProbe gives the dump a
 * number, a string and an object reference to show, and it is registered during static
 * initialisation so that the scene can name it by type. The fixture empties the captured log
 * before each test, which lets the log be compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/cli/dump.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/core/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

using nlohmann::json;

class DumpProbe : public Behaviour {
 public:
  float speed = 0;
  std::string label;
  Ref<GameObject> target;
};

struct Register {
  Register() {
    TypeRegistry::instance()
        .add<DumpProbe>("DumpProbe")
        .field("speed", &DumpProbe::speed)
        .field("label", &DumpProbe::label)
        .field("target", &DumpProbe::target);
  }
} registerOnce;

class DumpTest : public test::EngineTest {
 protected:
  // Clearing comes after the base set-up, so lines logged while the engine starts cannot end up in
  // the dump.
  void SetUp() override {
    EngineTest::SetUp();
    log::clearCaptured();
  }
};

TEST_F(DumpTest, HoldsTheDocumentedShape) {
  // The target names Other, which stands later in the document, so this also covers a forward
  // reference.
  load(R"({ "objects": [
      { "name": "Root", "position": [0.1, 0.2, 0], "rotation": 90,
        "children": [ { "name": "Child", "tag": "Player", "active": false, "position": [1, 0, 0],
                        "components": [ { "type": "DumpProbe", "speed": 1.5, "label": "hi", "target": "Other" } ] } ] },
      { "name": "Other",
        "components": [ { "type": "Animator", "bools": { "happy": false },
                          "states": [ { "name": "Idle", "duration": 1, "loop": true } ], "defaultState": "Idle" } ] } ] })");
  engine().prefs().setInt("Level", 3);
  engine().prefs().setString("Sound", "sound1");
  log::debugLine("12345");
  log::error("something broke");
  frames(2);

  json d = dumpState(engine());
  for (const char* key : {"scene", "frame", "time", "timeScale", "objects", "prefs", "log", "errors", "audio"})
    EXPECT_TRUE(d.contains(key)) << key;
  EXPECT_EQ(d["scene"], "test");
  EXPECT_EQ(d["frame"], 2);
  EXPECT_EQ(d["timeScale"], 1.0);
  EXPECT_EQ(d["prefs"], json({{"Level", 3}, {"Sound", "sound1"}}));
  // An exact match: the digits stay a string, and the error logged after them is kept out of this
  // list.
  EXPECT_EQ(d["log"], json({"12345"}));
  EXPECT_NE(d["errors"].dump().find("something broke"), std::string::npos);
  EXPECT_TRUE(d["audio"].is_array());

  // Scene order, parent before child; world placement, rounded.
  const json& objects = d["objects"];
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]["path"], "Root");
  EXPECT_EQ(objects[0]["position"], json({0.1, 0.2, 0.0}));
  EXPECT_EQ(objects[0]["rotation"], json({0.0, 0.0, 90.0}));
  const json& child = objects[1];
  EXPECT_EQ(child["path"], "Root/Child");
  EXPECT_EQ(child["name"], "Child");
  EXPECT_EQ(child["tag"], "Player");
  EXPECT_EQ(child["active"], false);
  EXPECT_EQ(child["activeInHierarchy"], false);
  // Root's 90 degree turn takes the local (1, 0) to (0, 1); adding Root's (0.1, 0.2) gives (0.1,
  // 1.2).
  EXPECT_EQ(child["position"], json({0.1, 1.2, 0.0}));  // turned with its parent
  EXPECT_EQ(child["scale"], json({1.0, 1.0, 1.0}));
  ASSERT_EQ(child["components"].size(), 1u);
  // Comparing the whole object makes an extra or missing key fail too. The reference appears as
  // the target's name.
  EXPECT_EQ(child["components"][0],
            json({{"type", "DumpProbe"}, {"enabled", true}, {"fields", {{"speed", 1.5}, {"label", "hi"}, {"target", "Other"}}}}));

  // An engine component shows its own state and no "fields".
  const json& animator = objects[2]["components"][0];
  EXPECT_EQ(animator["type"], "Animator");
  EXPECT_EQ(animator["state"], "Idle");
  EXPECT_EQ(animator["bools"], json({{"happy", false}}));
  EXPECT_FALSE(animator.contains("fields"));
}

TEST_F(DumpTest, FileIsWrittenWholeOrReportsWhy) {
  namespace fs = std::filesystem;
  // mkdtemp overwrites the X characters in place, so it needs a writable string, and dir is taken
  // from it only afterwards.
  std::string pattern = (fs::temp_directory_path() / "rw-dump-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  json doc = {{"scene", "x"}};
  // An empty string means success; otherwise the returned text is the reason.
  EXPECT_EQ(writeJsonFile(dir / "d.json", doc), "");
  EXPECT_EQ(json::parse(std::ifstream(dir / "d.json")), doc);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "temporary file left behind";

  // The parent folders do not exist, and the writer has to report that instead of creating them.
  std::string error = writeJsonFile(dir / "no" / "such" / "d.json", doc);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rw
