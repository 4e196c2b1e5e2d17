// The handles that lay one rope to one target, each on the same small rig: its rope, where it
// goes back to, what it logs and switches, its latch and its stiffening task.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "game/rope/drag_handle.hpp"
#include "game/screens/button.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/core/type_registry.hpp"
#include "tests/rope/handle_test.hpp"

namespace rw::test {
namespace {

using nlohmann::json;
using game::DragHandle;

constexpr Vec2 kAnchor{0, -1};
constexpr Vec2 kTarget{2, 0};
constexpr Vec2 kAway{-2, 0};  // within the stretch, 4 from the target
constexpr float kDrift = 0.6f;  // pointA and pointB drift right, so a release-time position shows

// The rig's object for each field a member may declare.
const std::map<std::string, std::string> kWiring = {
    {"pointA", "PointA"}, {"pointB", "PointB"},       {"pointC", "PointC"},   {"line1", "Line1"},
    {"line2", "Line2"},   {"knife", "Knife"},         {"knife1", "Knife"},    {"target", "Target"},
    {"target1", "Target"}, {"reference", "Reference"}, {"drag1", "Drag1"},   {"drag2", "Drag2"},
    {"hand", "Hand"},     {"swipehand", "Swipehand"}};

json body(bool kinematic, Vec2 velocity = {}) {
  return {{"type", "Body2D"}, {"kinematic", kinematic}, {"velocity", {velocity.x, velocity.y}}};
}

// The member's handle resting on its anchor, every field it declares wired to the rig, and
// three kinematic bodies to rope: PointA above, PointB below, PointC to the right.
std::string rigScene(const std::string& member, const std::string& misspell = {}) {
  json fields = {{"type", member}};
  for (const FieldInfo& f : TypeRegistry::instance().find(member)->fields) {
    auto wired = kWiring.find(f.name);
    if (wired == kWiring.end()) continue;
    fields[f.name == misspell ? f.name + "x" : f.name] = wired->second;
  }
  json handle = sceneObject("Handle", kAnchor,
                            {body(true),
                             {{"type", "SpringJoint2D"}, {"connectedBody", "Anchor"}},
                             {{"type", "CircleCollider2D"}, {"radius", 0.5}},
                             fields});
  handle["position"][2] = -3;
  json objects = {
      sceneObject("Anchor", kAnchor, {body(true)}),
      handle,
      sceneObject("PointA", {-3, 3}, {body(true, {kDrift, 0})}),
      sceneObject("PointB", {-3, -3}, {body(true, {kDrift, 0})}),
      sceneObject("PointC", {3, 3}, {body(true)}),
      sceneObject("Target", kTarget, {{{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}}}),
      sceneObject("Line1", {0, 0}, json::array(), false),
      sceneObject("Line2", {0, 0}, json::array(), false),
      sceneObject("Knife", {0, 0}),
      sceneObject("Reference", {0, 0}, json::array(), false),
      sceneObject("Hand", {0, 0}, json::array(), false),
      sceneObject("Swipehand", {0, 0}, json::array(), false),
      sceneObject("Drag1", {0, 0}, json::array(), false),
      sceneObject("Drag2", {-4, 4}),
      sceneObject("Panel", {0, 0}, {{{"type", "Button"}}}),
  };
  return json{{"scene", "test"}, {"camera", {{"position", {0, 0, -10}}, {"halfHeight", 6}}}, {"objects", objects}}.dump();
}

struct Member {
  const char* name;
  const char* holder;  // carries the rope joint
  const char* connected;
  float distance, damping, frequency;
  Vec2 anchor, connectedAnchor;
  std::optional<Vec3> fixedReturn;
  const char* returnFrom;  // otherwise: this object's x and y at the release, depth -3
  const char* logLine;     // written when the rope is laid
  bool pressLog;           // "16" at every press
  float dragDepth;
  const char* previewEnd;
  const char* image;
  bool missHandsOver;  // a release with no rope hands pointB to physics too
  bool keepsDrag1;
};

constexpr Vec2 kNone{0, 0};

// clang-format off
const Member kMembers[] = {
  {"DragNDrop1",   "PointB", "PointA", 3,   0.4f, 1,    {0, 0.3f}, kNone, Vec3{0, 5.5f, -2},      "",       "",      false, -3, "PointA", "Line1", false, false},
  {"DragNDropa2",  "PointA", "PointB", 4.7f, 5,   1,    {0, 0.6f}, kNone, Vec3{-6, 5.3f, -2},     "",       "",      false, -3, "PointA", "Line1", false, false},
  {"DragNDropb2",  "PointA", "PointB", 4.5f, 5,   1,    {0, 0.6f}, kNone, Vec3{0.2f, 6, -2},      "",       "hit",   false, -3, "PointA", "Line1", false, false},
  {"DragNDropa3",  "PointA", "PointB", 3.5f, 5,   1,    {0, 0.6f}, kNone, Vec3{-6, 5.3f, -2},     "",       "",      false, -3, "PointA", "Line1", false, false},
  {"DragNDropb3",  "PointA", "PointB", 2.5f, 5,   1,    kNone, {0, 0.3f}, Vec3{3.8f, 2.9f, -2},   "",       "hit",   false, -3, "PointA", "Line1", false, false},
  {"DragNDrop4",   "PointC", "PointB", 3,    5,   1,    kNone, {0, 0.3f}, std::nullopt,           "PointB", "12345", true,  -3, "Drag2",  "Line2", true,  false},
  {"DragNDropa4",  "PointA", "PointB", 3,    5,   1,    kNone, {0, 0.3f}, std::nullopt,           "PointA", "",      false, -3, "PointA", "Line1", false, false},
  {"DragNDropa5",  "PointA", "PointB", 2,    5,   1,    kNone, {0, 0.3f}, std::nullopt,           "PointA", "",      false, -3, "PointA", "Line1", false, false},
  {"DragNDrop11c", "PointA", "PointB", 3.7f, 10,  0.5f, {0, 0.6f}, kNone, std::nullopt,           "PointA", "",      true,  -3, "PointA", "Line1", false, false},
  {"DragNDrop12",  "PointA", "PointB", 4.5f, 5,   1,    {0, 0.6f}, kNone, Vec3{0.13f, -0.79f, -3}, "",      "",      false, 0,  "Drag2",  "Line1", true,  false},
  {"DragNDrop14a", "PointA", "PointB", 2.5f, 0.4f, 1,   kNone, {0, 0.3f}, Vec3{-3.3f, 2.9f, -2},  "",       "",      false, -3, "PointA", "Line1", false, true},
};
// clang-format on

void PrintTo(const Member& m, std::ostream* os) { *os << m.name; }

std::string memberName(const ::testing::TestParamInfo<Member>& row) { return row.param.name; }

class SingleTargetTest : public HandleTest {
 protected:
  void loadRig(const std::string& member) {
    load(rigScene(member));
    frames(1);
    log::clearCaptured();
  }
  DragHandle& handle() { return *object("Handle").getComponent<DragHandle>(); }
  bool kinematic(const std::string& path) { return object(path).getComponent<Body2D>()->isKinematic(); }
  // Stands in for the swipe cutter: the rope joint goes, the image is hidden.
  void cut(const std::string& holder, const std::string& image) {
    for (SpringJoint2D* j : joints(holder)) object(holder).removeComponent(j);
    object(image).setActive(false);
    frames(1);
  }
};

class SingleTargetMember : public SingleTargetTest, public ::testing::WithParamInterface<Member> {
 protected:
  const Member& m() { return GetParam(); }
  // Drags onto `at`, checks the drag on the way, lets go there; returns where the handle
  // should stand now.
  Vec3 dragAndReleaseAt(Vec2 at) {
    dragTo(at);
    expectNear(handleAt(), {at.x, at.y, m().dragDepth});
    LineStrip* preview = object("Handle").getComponent<LineStrip>();
    EXPECT_TRUE(preview && preview->position(1) == object(m().previewEnd).transform().position());
    release(at);
    if (m().fixedReturn) return *m().fixedReturn;
    Vec3 from = object(m().returnFrom).transform().position();
    return {from.x, from.y, -3};
  }
  void expectReleased(Vec3 returnAt) {
    expectNear(handleAt(), returnAt);
    EXPECT_FALSE(handle().drag);
    EXPECT_TRUE(handle().spring->enabled());
    EXPECT_TRUE(on("Knife"));
    EXPECT_FALSE(on("Reference"));
    EXPECT_EQ(on("Drag1"), m().keepsDrag1);
    frames(1);
    EXPECT_EQ(object("Handle").getComponent<LineStrip>(), nullptr);
  }
};

TEST_P(SingleTargetMember, AReleaseOnTheTargetLaysTheMembersRope) {
  loadRig(m().name);
  Vec3 returnAt = dragAndReleaseAt(kTarget);
  EXPECT_EQ(logged("16"), m().pressLog);
  if (*m().logLine) {
    EXPECT_TRUE(logged(m().logLine));
  }
  EXPECT_EQ(log::debugLines().size(), (m().pressLog ? 1u : 0u) + (*m().logLine ? 1u : 0u));
  if (m().fixedReturn) {
    EXPECT_GT(object(m().holder).transform().position().x, -3);  // the drift shows
  }
  expectReleased(returnAt);

  auto ropes = joints(m().holder);
  ASSERT_EQ(ropes.size(), 1u);
  SpringJoint2D& rope = *ropes[0];
  EXPECT_EQ(rope.connectedBody(), object(m().connected).getComponent<Body2D>());
  EXPECT_FLOAT_EQ(rope.distance(), m().distance);
  EXPECT_FLOAT_EQ(rope.dampingRatio(), m().damping);
  EXPECT_FLOAT_EQ(rope.frequency(), m().frequency);
  EXPECT_FALSE(rope.autoDistance());
  EXPECT_EQ(rope.anchor(), m().anchor);
  EXPECT_EQ(rope.connectedAnchor(), m().connectedAnchor);
  EXPECT_EQ(handle().springJoints[1].get(), &rope);
  EXPECT_FALSE(kinematic("PointB"));
  EXPECT_TRUE(on(m().image));
}

TEST_P(SingleTargetMember, AReleaseAwayFromTheTargetLaysNothing) {
  loadRig(m().name);
  Vec3 returnAt = dragAndReleaseAt(kAway);
  EXPECT_EQ(logged("16"), m().pressLog);
  EXPECT_FALSE(logged("hit") || logged("12345"));
  expectReleased(returnAt);
  for (const char* body : {"PointA", "PointB", "PointC"}) EXPECT_TRUE(joints(body).empty()) << body;
  EXPECT_EQ(kinematic("PointB"), !m().missHandsOver);
  EXPECT_FALSE(on(m().image));
}

TEST_P(SingleTargetMember, OneRopeAtATimeAndANewOneAfterTheCut) {
  loadRig(m().name);
  dragAndRelease(kTarget);
  ASSERT_EQ(joints(m().holder).size(), 1u);
  SpringJoint2D* first = joints(m().holder)[0];

  dragAndRelease(kTarget);
  EXPECT_EQ(joints(m().holder).size(), 1u);
  EXPECT_EQ(handle().springJoints[1].get(), first);

  cut(m().holder, m().image);
  EXPECT_TRUE(handle().springJoints[1].empty());
  dragAndRelease(kTarget);
  ASSERT_EQ(joints(m().holder).size(), 1u);
  EXPECT_EQ(handle().springJoints[1].get(), joints(m().holder)[0]);
  EXPECT_TRUE(on(m().image));
}

TEST_P(SingleTargetMember, ASceneThatMisspellsAFieldFailsNamingIt) {
  std::string error = engine().scenes().loadFromText("test", rigScene(m().name, "reference"));
  EXPECT_NE(error.find("'referencex'"), std::string::npos) << error;
  EXPECT_NE(error.find(m().name), std::string::npos) << error;
}

TEST_P(SingleTargetMember, StopsForTheButtonPanelsPause) {
  loadRig(m().name);
  scene().findObjectOfType<game::Button>()->setValue(true);
  Vec3 rest = handleAt();
  dragTo(kTarget);
  EXPECT_EQ(handleAt(), rest);
}

INSTANTIATE_TEST_SUITE_P(Members, SingleTargetMember, ::testing::ValuesIn(kMembers), memberName);

struct StiffeningCase {
  const char* name;
  float laid, stiff;  // the distance when laid and a second later
};

class Stiffening : public SingleTargetTest, public ::testing::WithParamInterface<StiffeningCase> {};

constexpr int kSecond = 60;  // headless frames

// The task reads the joint on pointA only when its second is over.
TEST_P(Stiffening, ASecondAfterTheRopeIsLaidItHoldsItsDistanceRigidly) {
  loadRig(GetParam().name);
  dragAndRelease(kTarget);
  frames(kSecond - 10);
  SpringJoint2D* rope = joints("PointA").at(0);
  EXPECT_FLOAT_EQ(rope->distance(), GetParam().laid);
  EXPECT_FLOAT_EQ(rope->dampingRatio(), 5);
  EXPECT_FLOAT_EQ(rope->frequency(), 1);
  frames(20);
  EXPECT_FLOAT_EQ(rope->distance(), GetParam().stiff);
  EXPECT_FLOAT_EQ(rope->dampingRatio(), 0);
  EXPECT_FLOAT_EQ(rope->frequency(), 0);
}

// A rope cut during the wait is gone for good: the task finds no joint and does nothing, and
// a rope laid again within that second is the one the first task stiffens.
TEST_P(Stiffening, ARopeCutDuringTheWaitIsLeftAlone) {
  loadRig(GetParam().name);
  dragAndRelease(kTarget);
  frames(10);
  cut("PointA", "Line1");
  frames(kSecond);
  EXPECT_TRUE(joints("PointA").empty());
  EXPECT_TRUE(handle().springJoints[1].empty());

  dragAndRelease(kTarget);
  frames(20);
  cut("PointA", "Line1");
  dragAndRelease(kTarget);  // the second task now waits beyond the first
  SpringJoint2D* again = joints("PointA").at(0);
  frames(kSecond - 15);
  EXPECT_FLOAT_EQ(again->frequency(), 0);
  EXPECT_EQ(handle().springJoints[1].get(), again);
}

INSTANTIATE_TEST_SUITE_P(Members, Stiffening,
                         ::testing::Values(StiffeningCase{"DragNDropb2", 4.5f, 4.5f},
                                           StiffeningCase{"DragNDropa5", 2, 2},
                                           StiffeningCase{"DragNDrop12", 4.5f, 4.7f}),
                         caseName<StiffeningCase>);

TEST_F(SingleTargetTest, DragNDrop1ShowsTheDragHintUntilThePressAndTheSwipeHintFromTheRope) {
  loadRig("DragNDrop1");
  EXPECT_TRUE(on("Hand"));
  dragTo(kAway);
  EXPECT_FALSE(on("Hand"));
  release(kAway);
  EXPECT_FALSE(on("Swipehand"));
  dragAndRelease(kTarget);
  EXPECT_TRUE(on("Swipehand"));
  EXPECT_FALSE(on("Hand"));
}

// DragNDrop11b's rope is there from the start; it adds one more at every release over the
// target and never stops for the pause.
TEST_F(SingleTargetTest, DragNDrop11bStartsRopedAndAddsARopeAtEveryReleaseOverTheTarget) {
  load(rigScene("DragNDrop11b"));
  frames(1);
  ASSERT_EQ(joints("PointA").size(), 1u);
  SpringJoint2D& first = *joints("PointA")[0];
  EXPECT_EQ(first.connectedBody(), object("PointB").getComponent<Body2D>());
  // Its automatic distance is left on, so the joint measures its length when it is built.
  EXPECT_TRUE(first.autoDistance());
  EXPECT_FLOAT_EQ(first.dampingRatio(), 10);
  EXPECT_FLOAT_EQ(first.frequency(), 0.5f);
  EXPECT_EQ(first.anchor(), Vec2(0, 0.6f));
  EXPECT_EQ(handle().springJoints[1].get(), &first);
  EXPECT_FALSE(kinematic("PointB"));
  EXPECT_TRUE(on("Line1"));
  EXPECT_TRUE(on("Knife"));
  EXPECT_FALSE(on("Drag1"));
  EXPECT_EQ(handleAt(), Vec3(0, 0, 0));

  scene().findObjectOfType<game::Button>()->setValue(true);
  log::clearCaptured();
  dragTo(kTarget);
  expectNear(handleAt(), {kTarget.x, kTarget.y, 0});
  EXPECT_TRUE(on("Drag1"));
  EXPECT_TRUE(on("Reference"));
  EXPECT_TRUE(logged("16"));
  release(kTarget);
  Vec3 pointA = object("PointA").transform().position();
  EXPECT_EQ(handleAt(), Vec3(pointA.x, pointA.y, -3));
  dragAndRelease(kTarget);
  dragAndRelease(kAway);

  auto ropes = joints("PointA");
  ASSERT_EQ(ropes.size(), 3u);
  EXPECT_FLOAT_EQ(ropes[2]->distance(), 3.7f);
  EXPECT_FLOAT_EQ(ropes[2]->dampingRatio(), 10);
  EXPECT_FALSE(ropes[2]->autoDistance());
  EXPECT_EQ(handle().springJoints[1].get(), ropes[2]);
  EXPECT_FALSE(on("Drag1"));
  EXPECT_FALSE(on("Reference"));
}

// Only the engine's release notification ends its drag.
TEST_F(SingleTargetTest, DragNDrop11bHasNoPerFrameReleaseCheck) {
  load(rigScene("DragNDrop11b"));
  frames(1);
  static_cast<Behaviour&>(handle()).onPointerDown();
  input(InputEvent::Kind::WorldDown, {5, 5});
  input(InputEvent::Kind::WorldUp, {5, 5});
  EXPECT_TRUE(handle().drag);
}

}  // namespace
}  // namespace rw::test
