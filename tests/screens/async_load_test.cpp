// The asynchronous scene load: no frame waits for it, its progress only grows, the running
// scene sees nothing of it until the switch, and the scene it brings is the one a load in one
// go brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/screens/fader.hpp"
#include "platform/cli/dump.hpp"
#include "platform/core/log.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/scene/scene_manager.hpp"
#include "tests/screens/content_fixture.hpp"

namespace rw::test {
namespace {

// A scene of `crates` crates, each a body with a collider, a sprite and a label child, hung in
// pairs on spring joints that name each other by path.
std::string largeScene(const std::string& name, int crates) {
  std::ostringstream s;
  s << "{ \"scene\": \"" << name << "\", \"objects\": [\n";
  for (int i = 0; i < crates; ++i) {
    s << (i ? ",\n" : "") << "{ \"name\": \"Crate" << i << "\", \"position\": [" << (i % 60) * 0.5 << ", " << (i / 60) * 0.5
      << ", 0], \"components\": [ { \"type\": \"Body2D\", \"kinematic\": true },"
      << " { \"type\": \"BoxCollider2D\", \"size\": [0.4, 0.4] },"
      << " { \"type\": \"Sprite\", \"shape\": \"roundedBox\", \"size\": [0.4, 0.4], \"color\": \"#f4a259\" }";
    if (i % 2) s << ", { \"type\": \"SpringJoint2D\", \"connectedBody\": \"Crate" << i - 1 << "\", \"distance\": 0.5 }";
    s << "], \"children\": [ { \"name\": \"Mark\", \"position\": [0, 0.1, 0], \"components\": ["
      << " { \"type\": \"Sprite\", \"shape\": \"circle\", \"size\": [0.1, 0.1] } ] } ] }";
  }
  s << "\n] }\n";
  return s.str();
}

// A scene that uses what the loader must get right: templates with overrides and children of
// their own, references into templates and to objects further down, inactive objects, deep
// children.
constexpr const char* kWired = R"({ "scene": "wired", "objects": [
  { "name": "Changes", "components": [
      { "type": "SceneChangeTryout", "background": "LoadingPanel/Background", "circle": "LoadingPanel/Circle",
        "text1": "LoadingPanel/Caption", "fadeColor": "#102030" } ] },
  { "use": "@templates/loading_panel", "override": { "Caption": { "UIText": { "text": "here" } } },
    "children": [ { "name": "Extra", "active": false, "children": [ { "name": "Deep", "position": [1, 2, 3] } ] } ] },
  { "use": "@templates/music", "name": "Tune" },
  { "name": "Trigger", "components": [ { "type": "Test", "scene": "wired", "myColor": "#ff000080" } ] },
  { "name": "Later", "rotation": 45, "children": [ { "name": "Child", "scale": 2 } ] } ] })";

class AsyncLoadTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    writeScene("small", R"({ "scene": "small", "objects": [ { "name": "Here" } ] })");
    ASSERT_EQ(engine().scenes().loadNow("small"), "");
    frames(1);
  }
  // Frames until the load is done or has failed.
  int runLoad(const std::shared_ptr<AsyncLoad>& load, int limit = 2000) {
    return framesUntil([&] { return load->isDone() || load->failed(); }, limit);
  }
  bool leftovers() {
    for (const auto& o : scene().objects())
      if (o->name().rfind("(loading", 0) == 0 || o->name() == "(part)") return true;
    return false;
  }
};

// A headless run loads at a fixed pace: a slice of objects per frame, so no frame carries the
// whole build, and the frame the scene switches in depends on the file alone.
TEST_F(AsyncLoadTest, ALargeSceneLoadsASliceAFrame) {
  writeScene("large", largeScene("large", 4000));
  const size_t objects = 2 * 4000;  // each crate and its mark

  auto load = engine().scenes().loadAsync("large");
  std::vector<float> progress;
  int loadingFrames = 0;
  while (!load->isDone() && !load->failed() && loadingFrames < 2000) {
    frames(1);
    ++loadingFrames;
    progress.push_back(load->progress());
    if (!load->isDone()) {
      EXPECT_EQ(engine().scenes().activeName(), "small") << "frame " << loadingFrames;
    }
  }
  ASSERT_TRUE(load->isDone());
  // A slice in each frame from the one that asked, then the switch in a frame of its own.
  const size_t slices = (objects + SceneManager::kObjectsPerFrame - 1) / SceneManager::kObjectsPerFrame;
  EXPECT_EQ(loadingFrames, static_cast<int>(slices) + 1);
  EXPECT_EQ(engine().scenes().activeName(), "large");
  EXPECT_TRUE(scene().find("Crate3999/Mark"));
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  ASSERT_GE(progress.size(), 3u);
  EXPECT_LT(progress[progress.size() - 2], 1.0f);
}

TEST_F(AsyncLoadTest, BuildsTheSameSceneAsALoadInOneGo) {
  writeScene("wired", kWired);
  ASSERT_EQ(engine().scenes().loadNow("wired"), "");
  nlohmann::json once = dumpState(engine())["objects"];
  ASSERT_EQ(engine().scenes().loadNow("small"), "");
  frames(1);

  auto load = engine().scenes().loadAsync("wired");
  runLoad(load);
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(dumpState(engine())["objects"], once);
  EXPECT_FALSE(leftovers());
  EXPECT_TRUE(log::problems().empty()) << log::problems().front();
}

TEST_F(AsyncLoadTest, TheRunningSceneSeesNothingOfTheSceneBeingBuilt) {
  writeScene("large", largeScene("large", 2000));
  auto load = engine().scenes().loadAsync("large");
  framesUntil([&] { return load->progress() > 0.5f; }, 2000);
  ASSERT_LT(load->progress(), 0.9f) << "the build should still be under way";
  EXPECT_EQ(scene().find("Crate0"), nullptr);
  EXPECT_EQ(scene().findByPath("Crate0"), nullptr);
  EXPECT_EQ(scene().findObjectOfType<Body2D>(), nullptr);
  EXPECT_NO_THROW(dumpState(engine()));  // objects waiting to be attached dump as they stand
  // The running scene still spawns and changes as usual meanwhile.
  game::Initiate::Fade("small", Color::black(), 0);
  frames(2);
  EXPECT_NE(scene().findObjectOfType<game::Fader>(), nullptr);
  EXPECT_TRUE(scene().findObjectOfType<game::Fader>()->isActiveAndEnabled());
  runLoad(load);
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(scene().findByPath("Crate0"), nullptr);
  EXPECT_EQ(scene().findObjectOfType<game::Fader>(), nullptr);  // it went with the old scene
}

TEST_F(AsyncLoadTest, ASceneThatCannotBeBuiltLeavesTheRunningSceneAsItWas) {
  struct Case {
    const char* name;
    std::string text;
    const char* mentions;
  } cases[] = {
      {"not JSON", "{ \"objects\": [ { \"name\": \"A\",, } ] }", "not valid JSON"},
      {"unknown type", R"({ "objects": [ { "name": "A" }, { "name": "B", "components": [ { "type": "Nope" } ] } ] })",
       "unknown component type 'Nope'"},
      {"bad path", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test", "myColor": "#ffffff" } ] },
                       { "name": "B", "components": [ { "type": "SpringJoint2D", "connectedBody": "Nowhere" } ] } ] })",
       "no object at path 'Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::clearCaptured();
    writeScene("bad", c.text);
    auto load = engine().scenes().loadAsync("bad");
    runLoad(load, 300);
    frames(2);
    EXPECT_TRUE(load->failed());
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine().scenes().activeName(), "small");
    EXPECT_TRUE(scene().find("Here"));
    EXPECT_EQ(scene().find("A"), nullptr);
    EXPECT_FALSE(leftovers());
    ASSERT_FALSE(log::problems().empty());
    EXPECT_NE(log::problems().back().find(c.mentions), std::string::npos) << log::problems().back();
  }
}

TEST_F(AsyncLoadTest, ALoadOfAnotherSceneTakesThePlaceOfTheOneUnderWay) {
  writeScene("large", largeScene("large", 2000));
  writeScene("other", R"({ "scene": "other", "objects": [ { "name": "There" } ] })");
  auto first = engine().scenes().loadAsync("large");
  EXPECT_EQ(engine().scenes().loadAsync("large"), first);
  framesUntil([&] { return first->progress() > 0.5f; }, 2000);
  auto second = engine().scenes().loadAsync("other");
  EXPECT_TRUE(first->failed());
  runLoad(second);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(engine().scenes().activeName(), "other");
  EXPECT_FALSE(leftovers());
  EXPECT_EQ(scene().findByPath("Crate0"), nullptr);
  // A name that is no scene fails at once and leaves nothing running.
  auto none = engine().scenes().loadAsync("nosuch");
  EXPECT_TRUE(none->failed());
}

}  // namespace
}  // namespace rw::test
