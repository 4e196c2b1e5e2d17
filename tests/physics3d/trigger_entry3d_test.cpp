#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/physics3d/collider3d.hpp"
#include "platform/physics3d/physics3d.hpp"
#include "platform/render/camera.hpp"
#include "platform/core/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

std::vector<std::string> gEntries;  // "Receiver<-Other"

class EntryProbe3D : public Behaviour {
 public:
  void onTriggerEnter3D(Collider3D& other) override {
    gEntries.push_back(gameObject().name() + "<-" + other.gameObject().name());
  }
};

struct Register {
  Register() { TypeRegistry::instance().add<EntryProbe3D>("EntryProbe3D"); }
} registerOnce;

// The swipe set-up of the game: a thin upright rope capsule at depth 0 (tips at y -2 and 2) and
// a small cutter sphere at depth -1.8, both triggers, on a 1280 x 720 screen showing 12 units of
// height. The cutter is moved by code once a frame, as the game's cutter follows the pointer.
class TriggerEntry3DTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gEntries.clear();
    load(R"({"camera": {"position": [0, 0, -10], "halfHeight": 6}, "objects": [
      {"name": "Rope", "components": [
        {"type": "CapsuleCollider3D", "radius": 0.1, "height": 4, "direction": 1, "isTrigger": true},
        {"type": "EntryProbe3D"}]},
      {"name": "Cutter", "position": [-5, 0, -1.8], "components": [
        {"type": "SphereCollider3D", "radius": 0.15, "isTrigger": true}, {"type": "EntryProbe3D"}]}]})");
    frames(3);  // the first physics steps place both colliders
  }
  Transform& cutter() { return object("Cutter").transform(); }
  void moveCutter(Vec2 to) { cutter().setPosition({to.x, to.y, -1.8f}); }
  // Moves the cutter over the screen at `pixelsPerSecond`, one position per frame, as a swipe.
  void swipe(Vec2 fromWorld, Vec2 toWorld, float pixelsPerSecond) {
    const Camera& camera = engine().camera();
    Vec2 from = camera.worldToScreen(Vec3(fromWorld, 0)).xy(), to = camera.worldToScreen(Vec3(toWorld, 0)).xy();
    float length = (to - from).length(), perFrame = pixelsPerSecond * Engine::kHeadlessFrame;
    for (float done = 0;; done += perFrame) {
      Vec2 screen = from + (to - from) * std::min(done / length, 1.0f);
      moveCutter(camera.screenToWorld(Vec3(screen, 0)).xy());
      frames(1);
      if (done >= length) break;
    }
    frames(3);
  }
  size_t entriesFor(const std::string& line) const { return static_cast<size_t>(std::count(gEntries.begin(), gEntries.end(), line)); }
};

TEST_F(TriggerEntry3DTest, FastSwipeAcrossTheRopeEntersAndOneBesideItDoesNot) {
  struct Case {
    const char* what;
    Vec2 from, to;
    float timeScale;
    int entries;
  } cases[] = {
      {"straight across", {-5, 0}, {5, 0}, 1, 1},
      {"across, several physics steps per frame", {-5, 0}, {5, 0}, 3, 1},
      {"across just below the tip", {-5, 2.1f}, {5, 2.1f}, 1, 1},
      {"slanting across", {-4, -3}, {4, 3}, 1, 1},
      {"0.5 past the tip", {-5, 2.5f}, {5, 2.5f}, 1, 0},
      {"beside the rope, 0.5 away", {0.5f, -5}, {0.5f, 5}, 1, 0},
      {"beside the rope, several steps per frame", {0.5f, -5}, {0.5f, 5}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().time().setTimeScale(c.timeScale);
    moveCutter(c.from);
    object("Cutter").getComponent<Collider3D>()->restartSweep();
    frames(3);
    gEntries.clear();
    swipe(c.from, c.to, 5000);  // about 1.4 world units per frame
    EXPECT_EQ(entriesFor("Cutter<-Rope"), static_cast<size_t>(c.entries));
    EXPECT_EQ(entriesFor("Rope<-Cutter"), static_cast<size_t>(c.entries)) << "the other side hears of it once too";
    EXPECT_EQ(gEntries.size(), static_cast<size_t>(2 * c.entries));
  }
}

TEST_F(TriggerEntry3DTest, EntryIsReportedOncePerEntryAndAgainAfterLeaving) {
  moveCutter({0.1f, 1});
  frames(10);
  EXPECT_EQ(entriesFor("Cutter<-Rope"), 1u) << "staying on the rope is one entry";
  moveCutter({2, 1});
  frames(3);
  moveCutter({0.1f, 1});
  frames(3);
  EXPECT_EQ(entriesFor("Cutter<-Rope"), 2u);
}

TEST_F(TriggerEntry3DTest, SwitchedOffCollidersGiveNothing) {
  auto* rope = object("Rope").getComponent<Collider3D>();
  rope->setEnabled(false);
  swipe({-5, 0}, {5, 0}, 5000);
  rope->setEnabled(true);
  object("Rope").setActive(false);
  swipe({5, 0}, {-5, 0}, 5000);
  EXPECT_TRUE(gEntries.empty());

  moveCutter({0, 0});
  frames(3);
  object("Rope").setActive(true);
  frames(3);
  EXPECT_EQ(entriesFor("Cutter<-Rope"), 1u) << "a rope switched on under the cutter is entered";
  rope->setEnabled(false);
  frames(3);
  rope->setEnabled(true);
  frames(3);
  EXPECT_EQ(entriesFor("Cutter<-Rope"), 2u) << "and entered again after a switch off and on";
}

TEST_F(TriggerEntry3DTest, AJumpThatIsNotAMotionIsNotSwept) {
  // The cutter leaves one side of the rope and reappears on the other: switched off meanwhile
  // (as while a handle is dragged), or with its sweep restarted (a new press elsewhere).
  moveCutter({-3, 0});
  frames(3);
  object("Cutter").setActive(false);
  moveCutter({3, 0});
  frames(3);
  object("Cutter").setActive(true);
  frames(3);
  moveCutter({-3, 0});
  object("Cutter").getComponent<Collider3D>()->restartSweep();
  frames(3);
  EXPECT_TRUE(gEntries.empty());
  moveCutter({3, 0});
  frames(3);
  EXPECT_EQ(entriesFor("Cutter<-Rope"), 1u) << "a plain move still sweeps";

  // A jump, then a swipe across the rope before the next physics step: the swipe counts.
  moveCutter({-3, 0});
  object("Cutter").getComponent<Collider3D>()->restartSweep();
  moveCutter({0.6f, 0});
  engine().physics3d().step(0.02f);
  EXPECT_EQ(entriesFor("Cutter<-Rope"), 2u) << "moves after the restart are swept";
}

TEST_F(TriggerEntry3DTest, CapsuleAddedAndSizedAtRunTimeInTheSameFrame) {
  // A rope image's capsule: along its local z, turned to lie along world y, taller than the
  // default so that only its own height reaches the cutter's path at y 1.5.
  GameObject* image = scene().createObject("Image");
  image->transform().setPosition({3, 0, 0});
  image->transform().setRotation(Quat::fromEuler({90, 0, 0}));
  auto* capsule = image->addComponent<CapsuleCollider3D>();
  capsule->radius = 0.1f;
  capsule->center = {0, 0, 0};
  capsule->direction = CapsuleCollider3D::Axis::Z;
  capsule->height = 4;
  capsule->isTrigger = true;
  moveCutter({2, 1.5f});
  frames(3);
  gEntries.clear();
  swipe({2, 1.5f}, {4, 1.5f}, 5000);
  EXPECT_EQ(entriesFor("Cutter<-Image"), 1u);

  capsule->height = 2;  // shortened: the same path now passes above its tip
  frames(3);
  swipe({4, 1.5f}, {2, 1.5f}, 5000);
  EXPECT_EQ(entriesFor("Cutter<-Image"), 1u);
}

}  // namespace
}  // namespace rw
