/*
 * Checks when the engine calls a component's hooks, resumes its timed tasks, clears references and
 * applies scene fields. Small behaviours append a line to one shared list as they are called, and
 * the tests compare that list after loading a scene from inline JSON and stepping frames. The
 * types are registered by name before any test runs, because the JSON refers to them by those
 * names. The fixture empties the list and the captured log before each test, so earlier calls
 * cannot leak in.
 */
#include <gtest/gtest.h>

#include "platform/app/platform_field.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

std::vector<std::string> gCalls;

class Recorder : public Behaviour {
 public:
  std::string label = "r";
  Ref<GameObject> other;
  void onCreate() override { gCalls.push_back(label + ":create"); }
  void onEnable() override { gCalls.push_back(label + ":enable"); }
  void onDisable() override { gCalls.push_back(label + ":disable"); }
  void start() override { gCalls.push_back(label + ":start"); }
  void update() override { gCalls.push_back(label + ":update"); }
  void onDestroy() override { gCalls.push_back(label + ":destroy"); }
};

class Waiter : public Behaviour {
 public:
  void start() override { startTask(run()); }
  Task run() {
    gCalls.push_back("t0");
    co_await waitSeconds(0.1);
    gCalls.push_back("t1");
    co_await nextFrame();
    gCalls.push_back("t2");
  }
};

// Its target is left unset in the test's scene, so each update goes through an empty reference.
class Broken : public Behaviour {
 public:
  Ref<GameObject> target;
  void update() override { target->setActive(false); }
};

// Takes the platform the game runs on as its default, as the bombs and the drag handles do.
class PlatformKeeper : public Behaviour {
 public:
  // Starts as a value neither test object expects, so a hook that did not run would show up as a
  // failure.
  RuntimePlatform platform = RuntimePlatform::Other;
  void onAdded() override { platform = platformOf(services()); }
};

// The constructor of the static object below does the registering, during static initialisation
// and so ahead of main.
struct Register {
  Register() {
    auto& r = TypeRegistry::instance();
    r.add<PlatformKeeper>("PlatformKeeper").field("platform", &PlatformKeeper::platform);
    r.add<Recorder>("Recorder").field("label", &Recorder::label).field("other", &Recorder::other);
    r.add<Waiter>("Waiter");
    r.add<Broken>("Broken").field("target", &Broken::target);
  }
} registerOnce;

class LifecycleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls.clear();
    log::clearCaptured();
  }
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndDestroyIsDeferred) {
  load(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a", "other": "B/C"}]},
    {"name": "B", "children": [{"name": "C"}]} ]})");
  // Loading alone creates and enables; start waits for the first frame, which is why it turns up
  // at index 2 below.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:create", "a:enable"}));
  auto* rec = object("A").getComponent<Recorder>();
  EXPECT_EQ(rec->other.get(), &object("B/C"));
  frames(1);
  EXPECT_EQ(gCalls.back(), "a:update");
  EXPECT_EQ(gCalls[2], "a:start");

  // A second reference, held outside the scene, shows that destroying B empties references to its
  // child C too, not just those in components.
  Ref<GameObject> c = &object("B/C");
  scene().destroy(&object("B"));
  EXPECT_TRUE(c);  // still there until the end of the frame
  EXPECT_EQ(scene().find("B"), nullptr);  // but no longer found
  frames(1);
  EXPECT_FALSE(c);
  EXPECT_TRUE(rec->other.empty());
}

TEST_F(LifecycleTest, SwitchingOffAndOnCallsDisableAndEnable) {
  load(R"({"objects": [{"name": "P", "children": [{"name": "K", "components": [{"type": "Recorder", "label": "k"}]}]}]})");
  // Drops the create and enable calls made by the load, leaving just those caused by the two
  // switches on the parent.
  gCalls.clear();
  object("P").setActive(false);
  object("P").setActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"k:disable", "k:enable"}));
}

TEST_F(LifecycleTest, TimedTasksWaitScaledSecondsAndFrames) {
  load(R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
  frames(1);
  // Start runs the task as far as its first wait, so t0 is there after one frame and t1 is not.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"t0"}));
  engine().time().setTimeScale(0);
  frames(30);
  EXPECT_EQ(gCalls.size(), 1u) << "waits stand still at time scale 0";
  engine().time().setTimeScale(1);
  // Six frames of 1/60 s make up the 0.1 s wait. The 30 frames at scale 0 added nothing to it, or
  // t2 would be in the list by now as well.
  frames(6);  // 0.1 s at 60 fps
  ASSERT_EQ(gCalls.size(), 2u);
  frames(1);
  EXPECT_EQ(gCalls.back(), "t2");
}

TEST_F(LifecycleTest, EmptyReferenceIsLoggedWithFieldAndFrameGoesOn) {
  load(R"({"objects": [{"name": "X", "components": [{"type": "Broken"}, {"type": "Recorder", "label": "x"}]}]})");
  frames(2);
  bool named = false;
  for (auto& p : log::problems()) named = named || (p.find("'X'") != std::string::npos && p.find("'target'") != std::string::npos);
  EXPECT_TRUE(named);
  // Recorder sits after Broken on the same object, so its update being last shows that the failure
  // stopped neither the object nor the frame.
  EXPECT_EQ(gCalls.back(), "x:update");
}

class OnAndroidTest : public test::EngineTest {
 protected:
  EngineOptions options() override {
    EngineOptions o;
    o.platform = RuntimePlatform::Android;
    return o;
  }
};

// onAdded comes before the scene's fields: the engine's platform is the default, a scene's own
// value wins, and a component added by code gets the default too.
TEST_F(OnAndroidTest, ADefaultReadWhenAddedGivesWayToTheScenesValue) {
  load(R"({"objects": [
    {"name": "Plain", "components": [{"type": "PlatformKeeper"}]},
    {"name": "Set", "components": [{"type": "PlatformKeeper", "platform": "iphone"}]}]})");
  EXPECT_EQ(object("Plain").getComponent<PlatformKeeper>()->platform, RuntimePlatform::Android);
  EXPECT_EQ(object("Set").getComponent<PlatformKeeper>()->platform, RuntimePlatform::IPhone);
  EXPECT_EQ(object("Plain").addComponent<PlatformKeeper>()->platform, RuntimePlatform::Android);
}

}  // namespace
}  // namespace rw
