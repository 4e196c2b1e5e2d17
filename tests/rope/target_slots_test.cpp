// The behaviour every handle with target slots shares, run on each member's table (the tables
// are in two_target_handles_test.cpp and multi_target_handles_test.cpp).
#include <functional>
#include <set>

#include "platform/core/behaviour.hpp"
#include "tests/rope/target_slots.hpp"

namespace rw::test {
namespace {

using game::Fastening;

// Every rope joint in the rig (the handle's own spring is not one).
size_t ropeCount(Scene& scene) {
  size_t n = 0;
  for (const auto& o : scene.objects())
    if (o->name() != "Handle" && !o->destroyPending()) n += o->getComponents<SpringJoint2D>().size();
  return n;
}

std::set<std::string> bodiesUnderPhysics(Scene& scene) {
  std::set<std::string> out;
  for (const auto& o : scene.objects()) {
    if (o->name() == "Handle" || o->name() == "Anchor") continue;
    if (auto* b = o->getComponent<Body2D>(); b && !b->isKinematic()) out.insert(o->name());
  }
  return out;
}

void expectRope(const SpringJoint2D* joint, const SlotCase& s) {
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->gameObject().name(), s.holder);
  ASSERT_NE(joint->connectedBody(), nullptr);
  EXPECT_EQ(joint->connectedBody()->gameObject().name(), s.connected);
  EXPECT_FLOAT_EQ(joint->distance(), s.distance);
  EXPECT_FLOAT_EQ(joint->dampingRatio(), s.dampingRatio);
  EXPECT_FLOAT_EQ(joint->frequency(), s.frequency);
  EXPECT_FALSE(joint->autoDistance());
  Vec2 none{0, 0};
  EXPECT_EQ(joint->anchor(), s.fastening == Fastening::anchor ? s.point : none);
  EXPECT_EQ(joint->connectedAnchor(), s.fastening == Fastening::connectedAnchor ? s.point : none);
}

class TargetSlotsBehaviour : public HandleRigTest, public ::testing::WithParamInterface<MemberCase> {
 protected:
  const MemberCase& member() { return GetParam(); }
  void loadMember() { loadRig(member().name); }

  Vec3 returnPosition() {
    if (member().fixedReturn) return *member().fixedReturn;
    Vec3 at = object(member().returnFrom).transform().position();
    return {at.x, at.y, -3};
  }
  void expectHandleHome(Vec3 home) {
    EXPECT_FLOAT_EQ(handleAt().x, home.x);
    EXPECT_FLOAT_EQ(handleAt().y, home.y);
    EXPECT_EQ(handleAt().z, -3);
    EXPECT_FALSE(handle().drag);
    EXPECT_TRUE(handle().spring->enabled());
    EXPECT_TRUE(on("Knife"));
    EXPECT_FALSE(on("Drag1"));
    EXPECT_FALSE(on("Reference"));
  }
};

TEST_P(TargetSlotsBehaviour, PressShowsThePreviewAndDragsAtTheMembersDepth) {
  loadMember();
  size_t before = log::debugLines().size();
  press();
  std::vector<std::string> pressLog(log::debugLines().begin() + static_cast<long>(before), log::debugLines().end());
  EXPECT_EQ(pressLog, member().logsStretch ? std::vector<std::string>{"400"} : std::vector<std::string>{});
  EXPECT_FALSE(handle().spring->enabled());

  moveTo({2, 2});
  EXPECT_EQ(handleAt(), Vec3(2, 2, member().dragDepth));
  EXPECT_TRUE(on("Reference"));
  EXPECT_TRUE(on("Drag1"));
  EXPECT_FALSE(on("Knife"));
  ASSERT_NE(preview(), nullptr);
  EXPECT_EQ(preview()->position(0), handleAt());
  EXPECT_EQ(preview()->position(1), object(member().previewEnd).transform().position());
  EXPECT_EQ(log::debugLines().size(), before + pressLog.size()) << "no position lines while dragging";
}

// Each release near the next free target lays exactly that slot's rope, with its own settings.
TEST_P(TargetSlotsBehaviour, EachReleaseLaysTheNextSlotsRope) {
  loadMember();
  std::set<std::string> released;
  for (size_t k = 1; k <= member().slots.size(); ++k) {
    const SlotCase& s = member().slots[k - 1];
    SCOPED_TRACE("slot " + std::to_string(k));
    std::vector<std::string> logs = releaseAt(targetOf(s.target));
    Vec3 home = returnPosition();
    EXPECT_EQ(logs, s.logs);
    frames(1);
    expectRope(handle().springJoints[k].get(), s);
    EXPECT_EQ(ropeCount(scene()), k);
    EXPECT_TRUE(on(s.image));
    released.insert(s.released);
    EXPECT_EQ(bodiesUnderPhysics(scene()), released);
    EXPECT_EQ(preview(), nullptr);
    expectHandleHome(home);
  }
}

TEST_P(TargetSlotsBehaviour, AReleaseAwayFromEveryTargetLaysNoRope) {
  loadMember();
  std::vector<std::string> logs = releaseAt(kFar);
  Vec3 home = returnPosition();
  EXPECT_EQ(logs, std::vector<std::string>{});
  frames(1);
  EXPECT_EQ(ropeCount(scene()), 0u);
  std::set<std::string> expected(member().missReleases.begin(), member().missReleases.end());
  EXPECT_EQ(bodiesUnderPhysics(scene()), expected);
  EXPECT_EQ(preview(), nullptr);
  expectHandleHome(home);
}

// A slot's joint reference is its latch: no second rope while its rope is in place, a new one
// once it has been cut.
TEST_P(TargetSlotsBehaviour, ALaidSlotTakesNoSecondRopeUntilItIsCut) {
  loadMember();
  const SlotCase& s = member().slots[0];
  releaseAt(targetOf(s.target));
  frames(1);
  SpringJoint2D* first = handle().springJoints[1].get();
  ASSERT_NE(first, nullptr);

  EXPECT_EQ(releaseAt(targetOf(s.target)), std::vector<std::string>{});
  Vec3 home = returnPosition();
  frames(1);
  EXPECT_EQ(ropeCount(scene()), 1u);
  EXPECT_EQ(handle().springJoints[1].get(), first);
  expectHandleHome(home);

  cut(first, s.image);
  EXPECT_TRUE(handle().springJoints[1].empty());
  EXPECT_EQ(releaseAt(targetOf(s.target)), s.logs);
  frames(1);
  EXPECT_EQ(ropeCount(scene()), 1u);
  expectRope(handle().springJoints[1].get(), s);
  EXPECT_TRUE(on(s.image));
}

// With the first and the last slot's targets at one spot, the first slot is roped; while its
// rope is in place the next release there ropes the last.
TEST_P(TargetSlotsBehaviour, TheFirstFreeSlotInOrderIsRoped) {
  loadMember();
  const SlotCase& first = member().slots.front();
  const SlotCase& last = member().slots.back();
  Vec2 spot = targetOf(first.target);
  object(last.target).transform().setPosition({spot.x + 0.3f, spot.y, 0});
  size_t lastSlot = member().slots.size();

  EXPECT_EQ(releaseAt(spot), first.logs);
  frames(1);
  EXPECT_EQ(ropeCount(scene()), 1u);
  expectRope(handle().springJoints[1].get(), first);

  EXPECT_EQ(releaseAt(spot), last.logs);
  frames(1);
  EXPECT_EQ(ropeCount(scene()), 2u);
  expectRope(handle().springJoints[lastSlot].get(), last);
}

// Records, when the cutter's object comes back on, whether the handle is home yet and the
// slot's body already handed over.
class KnifeProbe : public Behaviour {
 public:
  std::function<void()> onOn;
  void onEnable() override {
    if (onOn) onOn();
  }
};

TEST_P(TargetSlotsBehaviour, TheCutterComesBackAtTheMembersStep) {
  for (size_t k = 1; k <= member().slots.size(); ++k) {
    const SlotCase& s = member().slots[k - 1];
    SCOPED_TRACE("slot " + std::to_string(k));
    loadMember();
    std::optional<bool> homed, handedOver;
    object("Knife").addComponent<KnifeProbe>()->onOn = [&] {
      homed = handleAt() == handle().initialPosition;
      handedOver = !body(s.released).isKinematic();
    };
    releaseAt(targetOf(s.target));
    ASSERT_TRUE(homed.has_value());
    EXPECT_EQ(*homed, s.knifeLast);
    EXPECT_EQ(*handedOver, s.knifeLast);
  }
}

// A rope with a stiffening task is a soft spring until the wait is over and a stiff rope
// after it; a rope without one stays as laid. The task reads the joint only when its wait ends.
TEST_P(TargetSlotsBehaviour, StiffeningAfterTheWait) {
  for (size_t k = 1; k <= member().slots.size(); ++k) {
    const SlotCase& s = member().slots[k - 1];
    SCOPED_TRACE("slot " + std::to_string(k));
    int waitFrames = static_cast<int>(s.stiffensAfter * 60);
    loadMember();
    releaseAt(targetOf(s.target));
    SpringJoint2D* joint = handle().springJoints[k].get();
    if (s.stiffensAfter == 0) {
      frames(90);
      expectRope(joint, s);
      continue;
    }
    frames(waitFrames - 3);
    expectRope(joint, s);
    frames(6);
    ASSERT_EQ(handle().springJoints[k].get(), joint);
    EXPECT_FLOAT_EQ(joint->distance(), s.stiffDistance);
    EXPECT_FLOAT_EQ(joint->dampingRatio(), 0);
    EXPECT_FLOAT_EQ(joint->frequency(), 0);

    // Cut during the wait: nothing to stiffen, and the slot stays free.
    loadMember();
    releaseAt(targetOf(s.target));
    frames(5);
    cut(handle().springJoints[k].get(), s.image);
    frames(waitFrames);
    EXPECT_TRUE(handle().springJoints[k].empty());
    EXPECT_EQ(ropeCount(scene()), 0u);

    // Cut and laid again within the wait: the first task's end stiffens the new rope.
    loadMember();
    releaseAt(targetOf(s.target));
    cut(handle().springJoints[k].get(), s.image);
    releaseAt(targetOf(s.target));
    SpringJoint2D* again = handle().springJoints[k].get();
    ASSERT_NE(again, nullptr);
    frames(waitFrames - 5);
    EXPECT_FLOAT_EQ(again->distance(), s.stiffDistance);
    EXPECT_FLOAT_EQ(again->frequency(), 0);
  }
}

// A member takes exactly its own fields: one spelt wrong, or one of a sibling's, fails the load
// and the message names it.
TEST_P(TargetSlotsBehaviour, AMisspeltFieldFailsTheLoadNamingIt) {
  json scene = json::parse(rigFor(member().name));
  json& fields = scene["objects"].back()["components"][3];
  ASSERT_EQ(fields["type"], member().name);
  std::string target = member().slots.back().target;
  target[0] = 't';
  std::string wrong = "ta" + target.substr(3);  // "target2" becomes "taget2"
  fields[wrong] = fields[target];
  fields.erase(target);
  std::string error = engine().scenes().loadFromText("test", scene.dump());
  EXPECT_NE(error.find("'" + wrong + "'"), std::string::npos) << error;
  EXPECT_NE(error.find(member().name), std::string::npos) << error;

  json sibling = json::parse(rigFor(member().name));
  sibling["objects"].back()["components"][3]["hand"] = "Knife";  // the base handle's drag hint
  error = engine().scenes().loadFromText("test", sibling.dump());
  EXPECT_NE(error.find("'hand'"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(TwoTarget, TargetSlotsBehaviour, ::testing::ValuesIn(twoTargetMembers()), memberName);
INSTANTIATE_TEST_SUITE_P(MultiTarget, TargetSlotsBehaviour, ::testing::ValuesIn(multiTargetMembers()), memberName);
INSTANTIATE_TEST_SUITE_P(FurtherMultiTarget, TargetSlotsBehaviour, ::testing::ValuesIn(furtherMultiTargetMembers()),
                         memberName);

}  // namespace
}  // namespace rw::test
