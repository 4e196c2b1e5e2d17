// The handles of the levels with the canvas controls: PlayerController, which finds its
// targets by tag and may rope several in one release, and TargetController, which ropes one
// target the other way round and always goes back to one point.
#include <gtest/gtest.h>

#include <string>

#include "game/rope/drag_handle.hpp"
#include "game/rope/player_controller.hpp"
#include "game/screens/button.hpp"
#include "game/screens/ui_controller.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/render/line_strip.hpp"
#include "tests/rope/handle_test.hpp"

namespace rw::test {
namespace {

using nlohmann::json;
using game::PlayerController;

// The handle and its Anchor body both start here, so the spring between them begins at zero
// length.
constexpr Vec2 kAnchor{0, -1};
// About 0.28 from TargetA at (2, 0) and 0.42 from TargetC at (2.5, 0.5), but about 4.3 from
// TargetB at (-2, 1).
constexpr Vec2 kNearAAndC{2.2f, 0.2f};  // near targets 1 and 3, far from 2
// The closest target is TargetB, 3 units straight above; TargetA is about 4.5 away.
constexpr Vec2 kAway{-2, -2};

json body(bool kinematic) { return {{"type", "Body2D"}, {"kinematic", kinematic}}; }

// A tagged target: its own body, a "Cube" the attach test measures from, a "Line" rope image.
json taggedTarget(const std::string& name, Vec2 at) {
  // Kinematic, so gravity and rope pull leave the target where the scene put it and the distances
  // above hold for the whole test.
  json t = sceneObject(name, at, {body(true)});
  t["tag"] = "target";
  // All targets start with the same two child names. The numbering test expects to find them under
  // numbered names instead, "Line1" and "1" for TargetA, so paths used after loading must be the
  // numbered ones when PlayerController runs.
  t["children"] = {sceneObject("Cube", {0, 0}, {{{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}}}),
                   sceneObject("Line", {0, 0})};
  return t;
}

// Builds one scene for both controllers; the handle's script is the sole difference. It goes in as
// the handle's last component, which PerFrameReleaseDetection relies on to find it.
std::string rigScene(const json& handleFields) {
  json handle = sceneObject("Handle", kAnchor,
                            {body(true),
                             {{"type", "SpringJoint2D"}, {"connectedBody", "Anchor"}},
                             {{"type", "CircleCollider2D"}, {"radius", 0.5}},
                             handleFields});
  // Gives the handle its own depth. Tests compare the full position, so a drag has to change x and
  // y and leave this z alone.
  handle["position"][2] = -3;
  // The order of the three targets matters: the numbering test expects TargetA, TargetB and
  // TargetC to become 1, 2 and 3.
  json objects = {
      sceneObject("Anchor", kAnchor, {body(true)}),
      handle,
      sceneObject("Player", {-3, -3}, {body(true)}),
      taggedTarget("TargetA", {2, 0}),
      taggedTarget("TargetB", {-2, 1}),
      taggedTarget("TargetC", {2.5f, 0.5f}),
      sceneObject("Knife", {0, 0}),
      sceneObject("Reference", {0, 0}, json::array(), false),
      sceneObject("DragMark", {0, 0}, json::array(), false),
      sceneObject("FarEnd", {-4, 4}),
      sceneObject("Line", {0, 0}, json::array(), false),
      sceneObject("Controls", {0, 0}, {{{"type", "UIController"}}}),
      sceneObject("Panel", {0, 0}, {{{"type", "Button"}}}),
  };
  return json{{"scene", "test"}, {"camera", {{"position", {0, 0, -10}}, {"halfHeight", 6}}}, {"objects", objects}}.dump();
}

// The values are names of objects in the rig. FarEnd is where the second point of the drag preview
// is expected.
const json kPlayerController = {{"type", "PlayerController"}, {"_player", "Player"},       {"_knife", "Knife"},
                                {"reference", "Reference"},   {"_dragPlayer", "DragMark"}, {"_dragPlayer1", "FarEnd"}};
// TargetController ropes TargetA's body; its attach test measures from TargetA's "Cube".
const json kTargetController = {{"type", "TargetController"}, {"_player", "Player"},          {"_target", "TargetA"},
                                {"_line", "Line"},            {"knife", "Knife"},              {"_targetCollider", "TargetA/Cube"},
                                {"reference", "Reference"},   {"_dragTarget", "DragMark"}};

class TaggedTest : public HandleTest {
 protected:
  // Runs one frame after loading, so that tests look at the handle once it has set itself up from
  // the scene.
  void loadRig(const json& fields) {
    load(rigScene(fields));
    frames(1);
  }
  // Needs a rig loaded with kPlayerController; with the other script the component is missing and
  // the dereference is invalid.
  PlayerController& player() { return *object("Handle").getComponent<PlayerController>(); }
  bool kinematic(const std::string& path) { return object(path).getComponent<Body2D>()->isKinematic(); }
  // Finds the Player's joint by the body it is connected to, since PlayerController puts all its
  // ropes on the Player. Returns null when that target has no rope, for instance after a cut.
  SpringJoint2D* ropeTo(const std::string& target) {
    for (SpringJoint2D* j : joints("Player"))
      if (j->connectedBody() == object(target).getComponent<Body2D>()) return j;
    return nullptr;
  }
};

TEST_F(TaggedTest, PlayerControllerNumbersItsTargetsInTheOrderFound) {
  loadRig(kPlayerController);
  const char* targets[] = {"TargetA", "TargetB", "TargetC"};
  ASSERT_EQ(player()._targetPerfab.size(), 3u);
  // Indices start at 0 and names at 1: index 2 is TargetC, with "Line3" and the collider object
  // "3".
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1), t = targets[i];
    EXPECT_EQ(player()._targetPerfab[i].get(), &object(t));
    EXPECT_EQ(player()._lines[i].get(), &object(t + "/Line" + n));
    EXPECT_FALSE(on(t + "/Line" + n));
    EXPECT_EQ(&player()._targeCollider[i]->gameObject(), &object(t + "/" + n));
    EXPECT_TRUE(player()._springJoints[i].empty());
  }
}

TEST_F(TaggedTest, PlayerControllerRopesEveryNearFreeTargetInOneRelease) {
  loadRig(kPlayerController);
  dragAndRelease(kNearAAndC);
  ASSERT_EQ(joints("Player").size(), 2u);
  for (const char* t : {"TargetA", "TargetC"}) {
    SpringJoint2D* rope = ropeTo(t);
    ASSERT_NE(rope, nullptr) << t;
    EXPECT_FLOAT_EQ(rope->distance(), 3);
    EXPECT_FLOAT_EQ(rope->dampingRatio(), 0.4f);
    EXPECT_FLOAT_EQ(rope->frequency(), 1);
    EXPECT_FALSE(rope->autoDistance());
    EXPECT_EQ(rope->anchor(), Vec2(0, 0.3f));
  }
  // Slots belong to targets and are not packed: with A and C roped, slot 0 and slot 2 are filled
  // and slot 1 stays empty.
  EXPECT_EQ(player()._springJoints[0].get(), ropeTo("TargetA"));
  EXPECT_TRUE(player()._springJoints[1].empty());
  EXPECT_EQ(player()._springJoints[2].get(), ropeTo("TargetC"));
  EXPECT_TRUE(on("TargetA/Line1"));
  EXPECT_FALSE(on("TargetB/Line2"));
  EXPECT_TRUE(on("TargetC/Line3"));

  // Never put back: it stays where it was let go, and its spring takes hold again.
  expectNear(handleAt(), {kNearAAndC.x, kNearAAndC.y, -3});
  EXPECT_TRUE(player().spring->enabled());
  EXPECT_FALSE(player().drag);
  EXPECT_FALSE(kinematic("Player"));
  EXPECT_TRUE(on("Knife"));
  EXPECT_FALSE(on("Reference"));
  EXPECT_FALSE(on("DragMark"));
  // The preview is looked for a frame later, so the check does not depend on its removal being
  // immediate.
  frames(1);
  EXPECT_EQ(object("Handle").getComponent<LineStrip>(), nullptr);
}

// A roped target is skipped; the others near are still roped, and a cut one can be roped again.
TEST_F(TaggedTest, PlayerControllerRopesATargetAgainOnlyAfterItsCut) {
  loadRig(kPlayerController);
  dragAndRelease(kNearAAndC);
  // Kept to show later that C still has this very joint, not a replacement.
  SpringJoint2D* toC = ropeTo("TargetC");
  object("Player").removeComponent(ropeTo("TargetA"));
  // The cut is played by hand, rope image included. With the image off here, finding it on at the
  // end proves that the second release switched it on.
  object("TargetA/Line1").setActive(false);
  frames(1);
  EXPECT_TRUE(player()._springJoints[0].empty());

  dragAndRelease(kNearAAndC);
  // C's old rope plus A's new one; roping C a second time would make three.
  ASSERT_EQ(joints("Player").size(), 2u);
  EXPECT_EQ(ropeTo("TargetC"), toC);
  EXPECT_EQ(player()._springJoints[0].get(), ropeTo("TargetA"));
  EXPECT_TRUE(on("TargetA/Line1"));
}

// A miss lays no rope, yet the Player's body still stops being kinematic. TargetController differs
// here: its miss leaves the Player kinematic.
TEST_F(TaggedTest, PlayerControllerAwayFromEveryTargetStillHandsThePlayerToPhysics) {
  loadRig(kPlayerController);
  dragTo(kAway);
  EXPECT_TRUE(on("DragMark"));
  EXPECT_TRUE(on("Reference"));
  EXPECT_FALSE(on("Knife"));
  LineStrip* preview = object("Handle").getComponent<LineStrip>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->position(1), object("FarEnd").transform().position());
  release(kAway);
  EXPECT_TRUE(joints("Player").empty());
  EXPECT_FALSE(kinematic("Player"));
  EXPECT_TRUE(on("Knife"));
  EXPECT_FALSE(on("DragMark"));
  frames(1);
  EXPECT_EQ(object("Handle").getComponent<LineStrip>(), nullptr);
}

// A press while the last preview still stands reuses it.
TEST_F(TaggedTest, PlayerControllerKeepsThePreviewItHas) {
  loadRig(kPlayerController);
  // Two presses with no release between them, so the first preview is still there when the second
  // press comes.
  static_cast<Behaviour&>(player()).onPointerDown();
  static_cast<Behaviour&>(player()).onPointerDown();
  EXPECT_EQ(object("Handle").getComponents<LineStrip>().size(), 1u);
}

TEST_F(TaggedTest, TargetControllerRopesItsTargetToThePlayerAndGoesBackToOnePoint) {
  loadRig(kTargetController);
  dragTo({2, 0});
  EXPECT_EQ(object("Handle").getComponent<LineStrip>()->position(1), object("TargetA").transform().position());
  EXPECT_TRUE(on("DragMark"));
  release({2, 0});
  auto ropes = joints("TargetA");
  ASSERT_EQ(ropes.size(), 1u);
  // The reverse of PlayerController: the target carries the joint and the Player is the connected
  // body.
  EXPECT_EQ(ropes[0]->connectedBody(), object("Player").getComponent<Body2D>());
  EXPECT_FLOAT_EQ(ropes[0]->distance(), 4.7f);
  EXPECT_FLOAT_EQ(ropes[0]->dampingRatio(), 5);
  EXPECT_FLOAT_EQ(ropes[0]->frequency(), 1);
  EXPECT_EQ(ropes[0]->anchor(), Vec2(0, 0.6f));
  EXPECT_FALSE(kinematic("Player"));
  EXPECT_TRUE(on("Line"));
  EXPECT_TRUE(on("Knife"));
  EXPECT_FALSE(on("DragMark"));
  EXPECT_FALSE(on("Reference"));
  // A fixed point, unrelated to where the handle started at (0, -1, -3); the depth changes too,
  // from -3 to -2.
  EXPECT_EQ(handleAt(), Vec3(-6, 5.3f, -2));

  // The target is already roped, so this release must add nothing. The joint found above is
  // therefore still the one to cut below.
  dragAndRelease({2, 0});
  EXPECT_EQ(joints("TargetA").size(), 1u);
  object("TargetA").removeComponent(ropes[0]);
  frames(1);
  dragAndRelease({2, 0});
  EXPECT_EQ(joints("TargetA").size(), 1u);
  // The dumped joint reference reads as the object that carries it, so a rope laid on the Player
  // would show up here as "Player".
  EXPECT_EQ(dumpedFields("Handle", "TargetController")["fields"]["_springJoint"], "TargetA");
}

TEST_F(TaggedTest, TargetControllerAwayFromTheTarget) {
  loadRig(kTargetController);
  dragAndRelease(kAway);
  EXPECT_TRUE(joints("TargetA").empty());
  EXPECT_TRUE(kinematic("Player"));
  EXPECT_FALSE(on("Line"));
  EXPECT_TRUE(on("Knife"));
  EXPECT_EQ(handleAt(), Vec3(-6, 5.3f, -2));
}

// Holds a pointer to the script's fields, which is followed when the test runs, not while the
// table is being built.
struct PauseCase {
  const char* name;
  const json* handle;
  bool controlsPaused, panelPaused;
  bool follows;
};

class TaggedPause : public TaggedTest, public ::testing::WithParamInterface<PauseCase> {};

// Pausing the UIController must freeze the handle, while pausing the Button must leave it
// draggable.
TEST_P(TaggedPause, OnlyTheCanvasControlsPauseStopsThem) {
  loadRig(*GetParam().handle);
  scene().findObjectOfType<game::UIController>()->setValue(GetParam().controlsPaused);
  scene().findObjectOfType<game::Button>()->setValue(GetParam().panelPaused);
  // Taken before the drag: a paused handle has to be at exactly this position afterwards.
  Vec3 rest = handleAt();
  dragTo(kAway);
  if (GetParam().follows)
    expectNear(handleAt(), {kAway.x, kAway.y, -3});
  else
    EXPECT_EQ(handleAt(), rest);
}

INSTANTIATE_TEST_SUITE_P(Tagged, TaggedPause,
                         ::testing::Values(PauseCase{"PlayerControllerControls", &kPlayerController, true, false, false},
                                           PauseCase{"PlayerControllerPanel", &kPlayerController, false, true, true},
                                           PauseCase{"TargetControllerControls", &kTargetController, true, false, false},
                                           PauseCase{"TargetControllerPanel", &kTargetController, false, true, true}),
                         caseName<PauseCase>);

struct PlatformCase {
  const char* name;
  const json* handle;
  RuntimePlatform platform;
  // Whether the script notices by itself, frame by frame, that the touch has ended.
  bool perFrameRelease;
};

class TaggedPlatform : public TaggedTest, public ::testing::WithParamInterface<PlatformCase> {
 protected:
  EngineOptions options() override {
    EngineOptions o;
    o.platform = GetParam().platform;
    return o;
  }
};

// The press goes straight to the handle, so only the per-frame check can end this drag.
TEST_P(TaggedPlatform, PerFrameReleaseDetection) {
  loadRig(*GetParam().handle);
  // Fetched by place, which works for both scripts. It has to happen before the press, because the
  // press adds a LineStrip to the same object and the script may then no longer be last.
  auto& handle = *static_cast<Behaviour*>(object("Handle").components().back().get());
  handle.onPointerDown();
  // The touch is at (5, 5), far outside the handle's 0.5 radius around (0, -1), so its end is not
  // delivered to the handle as a pointer event.
  input(InputEvent::Kind::TouchBegin, {5, 5});
  input(InputEvent::Kind::TouchEnd, {5, 5});
  std::string type = (*GetParam().handle)["type"];
  // On Android PlayerController ends the drag and the field reads false; on WinPhone it misses the
  // release and the field stays true.
  EXPECT_EQ(dumpedFields("Handle", type)["fields"]["drag"], !GetParam().perFrameRelease);
}

INSTANTIATE_TEST_SUITE_P(
    Tagged, TaggedPlatform,
    ::testing::Values(PlatformCase{"PlayerControllerAndroid", &kPlayerController, RuntimePlatform::Android, true},
                      PlatformCase{"PlayerControllerWinPhone", &kPlayerController, RuntimePlatform::WinPhone, false},
                      PlatformCase{"TargetControllerWinPhone", &kTargetController, RuntimePlatform::WinPhone, true}),
    caseName<PlatformCase>);

// A scene may set neither a misspelled field nor the handle's own state.
TEST_F(TaggedTest, SceneFieldsAreCheckedByName) {
  struct Case {
    const json* handle;
    const char* field;
  };
  // Each script is tried with one misspelled name and one name of its own internal state.
  for (Case c : {Case{&kPlayerController, "_knif"}, Case{&kPlayerController, "_linerRenderer"},
                 Case{&kTargetController, "_dragTarge"}, Case{&kTargetController, "drag"}}) {
    json fields = *c.handle;
    // The value names an object that exists, so the complaint cannot be about a reference that was
    // not found.
    fields[c.field] = "Handle";
    std::string error = engine().scenes().loadFromText("test", rigScene(fields));
    // The quotes are part of the search: '_knif' does not match a message about '_knife', which
    // the same fields also contain.
    EXPECT_NE(error.find("'" + std::string(c.field) + "'"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rw::test
