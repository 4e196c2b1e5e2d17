// The drag handle DragNDrop on a small rig: press, drag, release near or away from the target,
// and what a player (or a dump) sees afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/rope/drag_handle.hpp"
#include "game/screens/button.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/render/line_strip.hpp"
#include "tests/rope/handle_test.hpp"

namespace rw::test {
namespace {

using nlohmann::json;
using game::DragHandle;

// Handle and Anchor both start here, and the stretch limit of a drag is measured from this point.
constexpr Vec2 kAnchor{0, -1};

// A released handle ends on this x and y as long as pointB has not moved.
constexpr Vec2 kPointB{-3, -3};

struct Rig {
  // The default is exactly one unit from (2, 0), just too far to attach there, so a test that
  // wants a rope sets its own.
  Vec2 target{3, 0};
  Vec2 pointBVelocity{};
  // Adds the Button whose value the pause tests switch.
  bool buttonPanel = false;
};

// A handle resting on its anchor, a kinematic body pointB waiting beside it, the body pointA
// to hang it from, a target, and the hint, cutter and rope image objects the handle switches.
std::string rigScene(const Rig& rig) {
  // In this JSON library a braced list made only of pairs that start with a string becomes an
  // object, and other lists become arrays; hence a component is written as a list of pairs.
  // DragNDrop must stay the fourth component, because the last test reaches it as components[3].
  json handle = sceneObject("Handle", kAnchor,
                       {{{"type", "Body2D"}, {"kinematic", true}},
                        {{"type", "SpringJoint2D"}, {"connectedBody", "Anchor"}},
                        {{"type", "CircleCollider2D"}, {"radius", 0.5}},
                        {{"type", "DragNDrop"},
                         {"pointB", "PointB"},
                         {"pointA", "PointA"},
                         {"line1", "Line1"},
                         {"knife", "Knife"},
                         {"target", "Target"},
                         {"reference", "Reference"},
                         {"hand", "Hand"},
                         {"swipehand", "Swipehand"},
                         {"drag1", "Drag1"},
                         {"ropecon", "Ropecon"}}});
  // The position is passed as two numbers, so the depth is set afterwards. The tests expect this
  // -3 to survive drag, clamp and return.
  handle["position"][2] = -3;
  // Handle must stay second, because the last test reaches it as objects[1]. An empty component
  // list is written json::array(), since empty braces would make a null.
  json objects = {
      sceneObject("Anchor", kAnchor, {{{"type", "Body2D"}, {"kinematic", true}}}),
      handle,
      sceneObject("PointB", kPointB,
             {{{"type", "Body2D"}, {"kinematic", true}, {"velocity", {rig.pointBVelocity.x, rig.pointBVelocity.y}}}}),
      sceneObject("PointA", {-3, 3}, {{{"type", "Body2D"}, {"kinematic", true}}}),
      sceneObject("Target", rig.target, {{{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}}}),
      sceneObject("Line1", {0, 0}, json::array(), false),
      sceneObject("Knife", {0, 0}),
      sceneObject("Reference", {0, 0}, json::array(), false),
      sceneObject("Hand", {0, 0}, json::array(), false),
      sceneObject("Swipehand", {0, 0}, json::array(), false),
      sceneObject("Drag1", {0, 0}, json::array(), false),
      sceneObject("Ropecon", {-4, 4}),
  };
  // Appended at the end, so the indexes of the other objects do not change.
  if (rig.buttonPanel) objects.push_back(sceneObject("Panel", {0, 0}, {{{"type", "Button"}}}));
  return json{{"scene", "test"}, {"camera", {{"position", {0, 0, -10}}, {"halfHeight", 6}}}, {"objects", objects}}.dump();
}

// Tests load a rig, drive the pointer through the inherited helpers, then read the handle, pointB
// and the switched objects. The accessors look their component up at each call and dereference it,
// so they need a loaded rig.
class DragNDropTest : public HandleTest {
 protected:
  // Runs a frame before the first input, so the handle has its starting state, such as Hand
  // showing, when the press comes.
  void loadRig(const Rig& rig = {}) {
    load(rigScene(rig));
    frames(1);
  }

  DragHandle& handle() { return *object("Handle").getComponent<DragHandle>(); }
  Body2D& pointB() { return *object("PointB").getComponent<Body2D>(); }
  // A release that attaches puts the rope's joint on pointB and not on the handle, so this count
  // tells whether it did.
  std::vector<SpringJoint2D*> ropes() { return joints("PointB"); }
};

TEST_F(DragNDropTest, PressLetsTheSpringGoAndAddsThePreview) {
  loadRig();
  EXPECT_TRUE(on("Hand"));
  press();
  moveTo({1, 1});
  EXPECT_TRUE(handle().drag);
  EXPECT_FALSE(handle().spring->enabled());
  EXPECT_FALSE(on("Hand"));
  EXPECT_TRUE(on("Drag1"));
  EXPECT_TRUE(on("Reference"));
  EXPECT_FALSE(on("Knife"));
  // The rig gives Handle no LineStrip, so one found here was added by the drag. Its first point
  // must be where the handle is now, not where it was pressed.
  LineStrip* preview = object("Handle").getComponent<LineStrip>();
  ASSERT_NE(preview, nullptr);
  EXPECT_FLOAT_EQ(preview->startWidth, 0.2f);
  EXPECT_FLOAT_EQ(preview->endWidth, 0.2f);
  ASSERT_EQ(preview->positionCount(), 2);
  EXPECT_EQ(preview->position(0), handleAt());
  EXPECT_EQ(preview->position(1), object("Ropecon").transform().position());
  // The square of the maximum stretch, 4 * 4.
  EXPECT_FLOAT_EQ(handle().maxStretchSqr, 16);
}

struct ClampCase {
  const char* name;
  Vec2 pointer;
  // From the anchor (0, -1) the pointer (8, 5) is off by (8, 6), length 10; cut to 4 that is (3.2,
  // 2.4), so the handle stops at (3.2, 1.4). The pointer (1.8, 1.4) is off by (1.8, 2.4), length
  // 3, and is followed exactly. (-6, -9) is off by (-6, -8), again length 10, and gives (-2.4,
  // -4.2).
  Vec3 expected;
};

class DragNDropClamp : public DragNDropTest, public ::testing::WithParamInterface<ClampCase> {};

// The anchor stands at (0, -1); maxStretch is 4.
TEST_P(DragNDropClamp, HandleStaysWithinMaxStretchOfTheAnchor) {
  loadRig();
  press();
  moveTo(GetParam().pointer);
  Vec3 at = handleAt();
  EXPECT_NEAR(at.x, GetParam().expected.x, 1e-4f);
  EXPECT_NEAR(at.y, GetParam().expected.y, 1e-4f);
  EXPECT_EQ(at.z, -3);
}

INSTANTIATE_TEST_SUITE_P(DragNDrop, DragNDropClamp,
                         ::testing::Values(ClampCase{"TenUnitsAway", {8, 5}, {3.2f, 1.4f, -3}},
                                           ClampCase{"ThreeUnitsAway", {1.8f, 1.4f}, {1.8f, 1.4f, -3}},
                                           ClampCase{"TenUnitsBehind", {-6, -9}, {-2.4f, -4.2f, -3}}),
                         caseName<ClampCase>);

struct ReleaseCase {
  const char* name;
  // The distance from the let-go point to the target decides: 3 - 2 = 1 is refused, 2.999 - 2 =
  // 0.999 attaches. With the target on pointB that distance is about 5.8, so the handle's return
  // onto pointB must not count as reaching the target.
  Vec2 target;  // the handle is let go at (2, 0)
  bool attaches;
};

class DragNDropRelease : public DragNDropTest, public ::testing::WithParamInterface<ReleaseCase> {};

// pointB drifts while the handle is dragged, so the return position must be where pointB is at
// the release, not where it was at the press.
TEST_P(DragNDropRelease, AttachesOnlyStrictlyWithinOneUnitAndAlwaysReturnsOntoPointB) {
  loadRig({.target = GetParam().target, .pointBVelocity = {0.6f, 0}});
  dragAndRelease({2, 0});
  // Read before the next frame, because pointB may move on; the handle must keep the place it was
  // given at the release.
  Vec3 pointBAtRelease = object("PointB").transform().position();
  frames(1);

  EXPECT_EQ(ropes().size(), GetParam().attaches ? 1u : 0u);
  // Once the rope is laid pointB turns dynamic and can swing from it; otherwise it stays
  // kinematic.
  EXPECT_EQ(pointB().isKinematic(), !GetParam().attaches);
  EXPECT_EQ(on("Line1"), GetParam().attaches);
  EXPECT_EQ(on("Swipehand"), GetParam().attaches);

  Vec3 at = handleAt();
  // Proves that pointB has drifted; without this the next two checks would also accept its
  // position at the press.
  EXPECT_GT(pointBAtRelease.x, kPointB.x);
  EXPECT_FLOAT_EQ(at.x, pointBAtRelease.x);
  EXPECT_FLOAT_EQ(at.y, pointBAtRelease.y);
  EXPECT_EQ(at.z, -3);
  EXPECT_FALSE(handle().drag);
  EXPECT_TRUE(handle().spring->enabled());
  EXPECT_EQ(object("Handle").getComponent<LineStrip>(), nullptr);
  EXPECT_TRUE(on("Knife"));
  EXPECT_FALSE(on("Reference"));
  EXPECT_FALSE(on("Drag1"));
}

INSTANTIATE_TEST_SUITE_P(DragNDrop, DragNDropRelease,
                         ::testing::Values(ReleaseCase{"ExactlyOneUnitAway", {3, 0}, false},
                                           ReleaseCase{"JustUnderOneUnit", {2.999f, 0}, true},
                                           ReleaseCase{"UnderTheHandle", {2, 0}, true},
                                           ReleaseCase{"AtPointBNotAtTheHandle", kPointB, false}),
                         caseName<ReleaseCase>);

TEST_F(DragNDropTest, TheRopeJointAndTheHandlesStateShowInTheDump) {
  loadRig({.target = {2, 0.5f}});
  dragAndRelease({2, 0});

  // The rope ties pointB to PointA with a set length of 3, although the two start 6 units apart;
  // autoDistance is off, so the length does not come from where they stand.
  json joint = dumpedFields("PointB", "SpringJoint2D");
  EXPECT_EQ(joint["connectedBody"], "PointA");
  EXPECT_EQ(joint["distance"], 3);
  EXPECT_EQ(joint["dampingRatio"], 5);
  EXPECT_EQ(joint["frequency"], 1);
  EXPECT_EQ(joint["autoDistance"], false);
  EXPECT_EQ(joint["anchor"], json({0, 0.3}));
  EXPECT_EQ(joint["connectedAnchor"], json({0, 0}));
  EXPECT_EQ(dumpedFields("PointB", "Body2D")["kinematic"], false);

  json fields = dumpedFields("Handle", "DragNDrop")["fields"];
  EXPECT_EQ(fields["springJoint1"], "PointB");
  EXPECT_EQ(fields["drag"], false);
  // The rig does not set this field; it names Anchor only as the connected body of the handle's
  // spring.
  EXPECT_EQ(fields["catapult"], "Anchor");
  EXPECT_EQ(fields["catapultLineBack"], nullptr);
  // The x and y of pointB with the handle's own depth, which is where the release put it.
  EXPECT_EQ(fields["initialPosition"], json({kPointB.x, kPointB.y, -3}));
}

// The handle's joint reference is its latch: while the rope it laid exists it lays no other;
// once the cutter has removed that joint the next release over the target lays a new one.
TEST_F(DragNDropTest, LaysOneRopeAtATimeAndAgainAfterTheCut) {
  loadRig({.target = {2, 0}});
  dragAndRelease({2, 0});
  frames(1);
  ASSERT_EQ(ropes().size(), 1u);
  // Kept to compare identity: a new joint in place of the old one would pass the count but not the
  // check against this pointer.
  SpringJoint2D* first = ropes()[0];

  dragAndRelease({2, 0});
  // Now pointB hangs from the rope and can move, so its place is read anew for this release.
  Vec3 pointBAtRelease = object("PointB").transform().position();
  frames(1);
  EXPECT_EQ(ropes().size(), 1u);
  EXPECT_EQ(handle().springJoints[1].get(), first);
  EXPECT_FLOAT_EQ(handleAt().x, pointBAtRelease.x);
  EXPECT_FLOAT_EQ(handleAt().y, pointBAtRelease.y);
  EXPECT_EQ(object("Handle").getComponent<LineStrip>(), nullptr);

  // Puts the rig into the state after a cut: no joint, Line1 off, pointB kinematic. The pointer
  // first must not be used from here on.
  object("PointB").removeComponent(first);
  object("Line1").setActive(false);
  pointB().setKinematic(true);
  frames(1);
  // The reference turns empty although nothing told the handle about the removal, and that frees
  // it to lay the next rope.
  EXPECT_TRUE(handle().springJoints[1].empty());

  dragAndRelease({2, 0});
  frames(1);
  ASSERT_EQ(ropes().size(), 1u);
  EXPECT_EQ(handle().springJoints[1].get(), ropes()[0]);
  EXPECT_FALSE(pointB().isKinematic());
  EXPECT_TRUE(on("Line1"));
}

TEST_F(DragNDropTest, WhilePausedOnlyThePressAndTheEnginesReleaseAreHandled) {
  loadRig({.target = {2, 0}, .buttonPanel = true});
  // A true value on this Button is what the handle takes as paused.
  scene().findObjectOfType<game::Button>()->setValue(true);
  Vec3 rest = handleAt();

  press();
  EXPECT_TRUE(handle().drag);
  EXPECT_NE(object("Handle").getComponent<LineStrip>(), nullptr);
  moveTo({2, 0});
  moveTo({2, 0});
  EXPECT_EQ(handleAt(), rest);
  // Drag1 comes on while the handle follows the pointer and not at the press, so it stays off
  // here.
  EXPECT_FALSE(on("Drag1"));

  release({2, 0});
  EXPECT_FALSE(handle().drag);
  // The handle is still at (0, -1), about 2.24 units from the target; that the pointer is right
  // over the target does not count.
  EXPECT_EQ(ropes().size(), 0u);  // let go where it stood, on its anchor
  EXPECT_EQ(handleAt(), Vec3(kPointB.x, kPointB.y, -3));
}

TEST_F(DragNDropTest, WhilePausedThePerFrameCheckMissesTheRelease) {
  loadRig({.buttonPanel = true});
  scene().findObjectOfType<game::Button>()->setValue(true);
  static_cast<Behaviour&>(handle()).onPointerDown();  // a press the engine will not release
  // (5, 5) is far outside the handle's radius of 0.5, so this down and up are no press on the
  // handle, and only its per-frame check could end the drag.
  input(InputEvent::Kind::WorldDown, {5, 5});
  input(InputEvent::Kind::WorldUp, {5, 5});
  EXPECT_TRUE(handle().drag);

  scene().findObjectOfType<game::Button>()->setValue(false);
  // With the pause lifted, the same pair of events ends the drag that stayed open above.
  input(InputEvent::Kind::WorldDown, {5, 5});
  input(InputEvent::Kind::WorldUp, {5, 5});
  EXPECT_FALSE(handle().drag);
}

struct PlatformCase {
  const char* name;
  RuntimePlatform platform;
  // The kinds of event sent as press and release: a button or a touch.
  InputEvent::Kind down, up;
  bool perFrameRelease;
};

class DragNDropPlatform : public DragNDropTest, public ::testing::WithParamInterface<PlatformCase> {
 protected:
  // The platform goes in through the engine's options; the first test checks that it reached the
  // handle before relying on it.
  EngineOptions options() override {
    EngineOptions o;
    o.platform = GetParam().platform;
    return o;
  }
};

// The press comes straight to the handle, so the engine has no press to release: only the
// per-frame check can end the drag.
TEST_P(DragNDropPlatform, PerFrameReleaseDetection) {
  loadRig();
  EXPECT_EQ(handle().platform, GetParam().platform);
  static_cast<Behaviour&>(handle()).onPointerDown();
  input(GetParam().down, {5, 5});
  input(GetParam().up, {5, 5});
  // Where the per-frame check sees no release the drag stays on, as expected for Other with button
  // and touch alike.
  EXPECT_EQ(handle().drag, !GetParam().perFrameRelease);
}

// Everywhere, a press on the handle is ended by the engine's release notification.
TEST_P(DragNDropPlatform, EnginesReleaseNotification) {
  loadRig();
  press();
  moveTo({1, 0});
  // Two units from the target at (3, 0), so no rope is laid and pointB stays at rest, which lets
  // the return position be compared exactly.
  release({1, 0});
  EXPECT_FALSE(handle().drag);
  EXPECT_EQ(handleAt(), Vec3(kPointB.x, kPointB.y, -3));
}

using K = InputEvent::Kind;
INSTANTIATE_TEST_SUITE_P(
    DragNDrop, DragNDropPlatform,
    ::testing::Values(PlatformCase{"EditorButton", RuntimePlatform::Editor, K::WorldDown, K::WorldUp, true},
                      PlatformCase{"IPhoneTouch", RuntimePlatform::IPhone, K::TouchBegin, K::TouchEnd, true},
                      PlatformCase{"AndroidTouch", RuntimePlatform::Android, K::TouchBegin, K::TouchEnd, true},
                      PlatformCase{"WinPhoneTouch", RuntimePlatform::WinPhone, K::TouchBegin, K::TouchEnd, true},
                      PlatformCase{"OtherButton", RuntimePlatform::Other, K::WorldDown, K::WorldUp, false},
                      PlatformCase{"OtherTouch", RuntimePlatform::Other, K::TouchBegin, K::TouchEnd, false}),
    caseName<PlatformCase>);

// A dump shows drag, but a scene may not set it: the load must fail with an error that names the
// field.
TEST_F(DragNDropTest, ASceneCannotSetTheHandlesOwnState) {
  std::string text = rigScene({});
  json scene = json::parse(text);
  scene["objects"][1]["components"][3]["drag"] = true;
  std::string error = engine().scenes().loadFromText("test", scene.dump());
  EXPECT_NE(error.find("'drag'"), std::string::npos) << error;
}

}  // namespace
}  // namespace rw::test
