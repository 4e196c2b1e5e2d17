/*
 * Loads small scenes from text and checks both sides of the loader: what it says when it refuses
 * one, and how it resolves paths when it accepts one. A test component with a number, an object
 * reference and a template reference gives the scenes one field of each kind to get wrong or to
 * fill. The error table runs one refused scene per row on an engine without a loaded scene. The
 * later tests keep a scene running through failed requests, then compare paths written inside a
 * template with paths written beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/behaviour.hpp"
#include "platform/core/type_builder.hpp"
#include "tests/support/content_folder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

class Wired : public Behaviour {
 public:
  float speed = 0;
  Ref<GameObject> target;
  TemplateRef spawn;
};

// The constructor of the global object below registers the component during static initialization,
// before any test runs. Without it the loader would reject "Wired" as an unknown type, and the
// "did you mean" rows would have nothing to suggest.
struct RegisterWired {
  RegisterWired() {
    TypeRegistry::instance()
        .add<Wired>("Wired")
        .field("speed", &Wired::speed)
        .field("target", &Wired::target)
        .field("spawn", &Wired::spawn);
  }
} registerWired;

struct BadScene {
  const char* name;
  const char* json;
  std::vector<const char*> mentions;  // the message names each of these
};

class SceneLoaderErrors : public test::EngineTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneLoaderErrors, FailWithOneMessageAndLeaveNothingBehind) {
  const BadScene& c = GetParam();
  std::string error = engine().scenes().loadFromText("bad", c.json);
  ASSERT_NE(error, "") << "the scene should not load";
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
  // No scene was loaded beforehand, so even a single object here must come from the failed one.
  EXPECT_TRUE(scene().objects().empty()) << "nothing of a failed scene is left";
  frames(2);  // and the engine runs on
}

// Each row breaks one thing. In NotJson the double comma follows a line break, hence ":2:". In
// UnknownField the fault lies in a child, so the message must give the full path A/B. In
// MissingPath an object "Now" exists, which shows that the beginning of a path is not taken for a
// match.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderErrors,
    ::testing::Values(
        BadScene{"NotJson", "{\"objects\": [\n  {\"name\": \"A\",,}]}", {":2:", "not valid JSON"}},
        BadScene{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Wird"}]}]})",
                 {"object 'A'", "unknown component type 'Wird'", "did you mean 'Wired'"}},
        BadScene{"UnknownField", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Wired", "sped": 1}]}]}]})",
                 {"object 'A/B'", "Wired", "unknown field 'sped'", "did you mean 'speed'"}},
        BadScene{"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Wired", "speed": "fast"}]}]})",
                 {"object 'A'", "field 'speed'", "expected a number"}},
        BadScene{"MissingPath", R"({"objects": [{"name": "A", "components": [{"type": "Wired", "target": "Nowhere"}]}, {"name": "Now"}]})",
                 {"object 'A'", "field 'target'", "no object at path 'Nowhere'"}},
        BadScene{"UnknownTemplate", R"({"objects": [{"name": "A", "components": [{"type": "Wired", "spawn": "@templates/nope"}]}]})",
                 {"object 'A'", "field 'spawn'", "templates/nope"}},
        BadScene{"UnsafeTemplate", R"({"objects": [{"use": "@templates/../scenes/sandbox"}]})", {"templates/../scenes/sandbox"}},
        BadScene{"UnknownKey", R"({"objects": [{"name": "A", "postion": [0, 0]}]})", {"object 'A'", "unknown key 'postion'"}}),
    [](const ::testing::TestParamInfo<BadScene>& row) { return std::string(row.param.name); });

class SceneLoaderTest : public test::EngineTest {};

TEST_F(SceneLoaderTest, UnknownSceneRequestIsLoggedAndTheCurrentSceneGoesOn) {
  load(R"({"objects": [{"name": "Keep"}]})");
  EXPECT_FALSE(engine().scenes().load("no_such_scene"));
  // A name that climbs out of the scenes folder is turned down like an unknown one, with false and
  // no change of scene.
  EXPECT_FALSE(engine().scenes().load("../sandbox"));
  frames(2);
  EXPECT_NE(scene().findByPath("Keep"), nullptr);
  EXPECT_EQ(engine().scenes().activeName(), "test");
}

// A content folder of its own, holding one template whose field names its own child.
class TemplatePathsTest : public test::EngineTest {
 protected:
  EngineOptions options() override {
    // Created here and not in a constructor, because the folder must exist before its path goes
    // into the options; the optional lets it start empty.
    folder_.emplace("rw_template_paths");
    std::filesystem::create_directory(folder_->root() / "templates");
    // "Knob" fits both this template's child and the scene's own root object, so the result shows
    // where the lookup starts.
    std::ofstream(folder_->root() / "templates" / "rig.json") << R"({"name": "Rig", "components": [{"type": "Wired", "target": "Knob"}],
        "children": [{"name": "Knob"}]})";
    EngineOptions o;
    o.contentRoot = folder_->root();
    return o;
  }
  void TearDown() override {
    // The folder is dropped after the base class has torn down, as the options point into it.
    EngineTest::TearDown();
    folder_.reset();
  }
  std::optional<test::ContentFolder> folder_;
};

TEST_F(TemplatePathsTest, InsideATemplateFromItsRootFirstAndBesideItFromTheScene) {
  // Three objects named Knob result: one at the root and one inside each rig. Right also gets a
  // second Wired, written in the scene itself.
  load(R"({"objects": [
      {"name": "Knob"},
      {"use": "@templates/rig", "name": "Left", "override": {"": {"Wired": {"speed": 2}}}},
      {"use": "@templates/rig", "name": "Right", "components": [{"type": "Wired", "target": "Knob"}]} ]})");
  auto* left = object("Left").getComponent<Wired>();
  EXPECT_EQ(left->target.get(), &object("Left/Knob")) << "the template's own child, not the scene's Knob";
  EXPECT_FLOAT_EQ(left->speed, 2);
  auto wired = object("Right").getComponents<Wired>();
  // The template's own component comes first and the added one second; the two checks below depend
  // on that order.
  ASSERT_EQ(wired.size(), 2u);
  EXPECT_EQ(wired[0]->target.get(), &object("Right/Knob"));
  EXPECT_EQ(wired[1]->target.get(), &object("Knob")) << "a component added beside the template reads scene paths";
}

}  // namespace
}  // namespace rw
