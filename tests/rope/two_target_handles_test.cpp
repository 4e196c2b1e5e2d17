// The handles with two or three targets: each member's table, and what only some of them do
// (DragNDrop8's shortening of slot 1's rope, DragNDrop2's creation log).
#include "tests/rope/target_slots.hpp"

namespace rw::test {

namespace {
// The two joint ends a slot can fasten. The slots of DragNDrop3c and DragNDrop8 mix them, so one
// slot's end says nothing about its neighbour's.
constexpr auto A = game::Fastening::anchor;
constexpr auto C = game::Fastening::connectedAnchor;
constexpr Vec3 kFixedReturn{0.13f, -0.79f, -3};
constexpr bool kKnifeLast = true;  // every slot: the cutter comes back after the body is handed over
}  // namespace

// Each row sets exactly one of fixedReturn and returnFrom, and logsStretch is true in just the
// returnFrom rows. Fields a row leaves out, such as missReleases, keep their defaults, and the
// designated initializers must follow the order in which MemberCase declares them. ShorteningSlot1
// below takes its expected lengths from the DragNDrop8 and DragNDrop8b rows, so a change of length
// there has to be carried into that test.
std::vector<MemberCase> twoTargetMembers() {
  // Shared by DragNDrop2 and DragNDrop16, so an edit here changes what is expected of both.
  const SlotCase wide1{"Target", "PointA", "PointB", "PointB", "Line1", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast};
  return {
      {.name = "DragNDrop2",
       .fixedReturn = kFixedReturn,
       .dragDepth = -3,
       .logsStretch = false,
       .previewEnd = "Drag2",
       .missReleases = {"PointB"},
       .slots = {wide1,
                 {"Target1", "PointC", "PointB", "PointB", "Line2", 3.5f, 5, 1, A, {0, 0.6f}, {"12345"}, kKnifeLast}}},
      {.name = "DragNDrop3",
       .returnFrom = "PointB",
       .dragDepth = -3,
       .logsStretch = true,
       .previewEnd = "Drag2",
       .slots = {{"Target", "PointA", "PointB", "PointB", "Line1", 2.5f, 10, 1, C, {0, 0.3f}, {}, kKnifeLast},
                 {"Target1", "PointC", "PointB", "PointB", "Line2", 2.5f, 10, 1, C, {0, 0.3f}, {"12345"}, kKnifeLast}}},
      {.name = "DragNDrop3c",
       .returnFrom = "PointA",
       .dragDepth = -3,
       .logsStretch = true,
       .previewEnd = "PointA",
       .slots = {{"Target", "PointA", "PointB", "PointB", "Line1", 3, 5, 1, A, {0, 0.3f}, {}, kKnifeLast},
                 {"Target1", "PointA", "PointC", "PointC", "Line2", 3, 5, 1, C, {0, 0.3f}, {"12345"}, kKnifeLast}}},
      {.name = "DragNDrop8",
       .returnFrom = "PointB",
       .dragDepth = -3,
       .logsStretch = true,
       .previewEnd = "PointB",
       .slots = {{"Target", "PointA", "PointB", "PointB", "Line1", 3, 10, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target1", "PointC", "PointB", "PointB", "Line2", 2, 10, 1, C, {0, 0.3f}, {"12345"}, kKnifeLast}}},
      {.name = "DragNDrop8b",
       .returnFrom = "PointB",
       .dragDepth = -3,
       .logsStretch = true,
       .previewEnd = "Drag2",
       .slots = {{"Target", "PointA", "PointB", "PointB", "Line1", 3, 10, 1, C, {0, 0.3f}, {}, kKnifeLast},
                 {"Target1", "PointC", "PointB", "PointB", "Line2", 2, 10, 1, C, {0, 0.3f}, {"12345"}, kKnifeLast}}},
      {.name = "DragNDrop16",
       .fixedReturn = kFixedReturn,
       .dragDepth = 0,
       .logsStretch = false,
       .previewEnd = "Drag2",
       .missReleases = {"PointB"},
       .slots = {wide1,
                 {"Target1", "PointC", "PointB", "PointB", "Line2", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target2", "PointD", "PointB", "PointB", "Line3", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast}}},
      // Three bodies hang from pointB; a release away from the targets leaves every body as it was.
      {.name = "DragNDrop16a",
       .fixedReturn = kFixedReturn,
       .dragDepth = 0,
       .logsStretch = false,
       .previewEnd = "Drag2",
       .slots = {{"Target", "PointB", "PointA", "PointA", "Line1", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target1", "PointB", "PointC", "PointC", "Line2", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target2", "PointB", "PointD", "PointD", "Line3", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast}}},
  };
}

namespace {

struct ShortenCase {
  const char* name;
  const char* member;
  bool slot2First;
};

class ShorteningSlot1 : public HandleRigTest, public ::testing::WithParamInterface<ShortenCase> {};

// Laying slot 2 shortens the first spring joint pointA carries to 1, so a slot 1 rope already
// in place becomes short; one laid afterwards keeps its length 3.
TEST_P(ShorteningSlot1, LayingSlot2ShortensTheRopeOnPointA) {
  loadRig(GetParam().member);
  if (GetParam().slot2First) {
    releaseAt(targetOf("Target1"));
    releaseAt(targetOf("Target"));
  } else {
    releaseAt(targetOf("Target"));
    releaseAt(targetOf("Target1"));
  }
  frames(1);
  // The checks below read element 0, so a missing joint must end the test here. Exactly one joint
  // on each body also shows that laying the other slot adds no second one.
  ASSERT_EQ(joints("PointA").size(), 1u);
  ASSERT_EQ(joints("PointC").size(), 1u);
  // Both members give slot 1 a length of 3. With slot 1 first, its joint stands at 3 when Target1
  // is laid and drops to 1; with slot 2 first, PointA has no joint to shorten at that moment.
  EXPECT_FLOAT_EQ(joints("PointA")[0]->distance(), GetParam().slot2First ? 3 : 1);
  // Slot 2's own table length, 2 in either order: the shortening leaves PointC's joint alone.
  EXPECT_FLOAT_EQ(joints("PointC")[0]->distance(), 2);
}

// DragNDrop8 fastens slot 1 by the anchor and DragNDrop8b by the connected anchor; both run in
// both orders. Googletest needs unique names here, hence the closing B.
INSTANTIATE_TEST_SUITE_P(TwoTarget, ShorteningSlot1,
                         ::testing::Values(ShortenCase{"Slot1ThenSlot2", "DragNDrop8", false},
                                           ShortenCase{"Slot2ThenSlot1", "DragNDrop8", true},
                                           ShortenCase{"Slot1ThenSlot2B", "DragNDrop8b", false},
                                           ShortenCase{"Slot2ThenSlot1B", "DragNDrop8b", true}),
                         [](const auto& row) { return std::string(row.param.name); });

class CreationLog : public HandleRigTest {};

TEST_F(CreationLog, DragNDrop2WritesItsAnchorOnceWhenCreated) {
  // A count, not an iterator: the log grows during the test, and growth could invalidate an
  // iterator taken now.
  size_t before = log::debugLines().size();
  loadRig("DragNDrop2");
  // Laying a rope after the creation shows that the line is not written a second time.
  releaseAt(targetOf("Target"));
  std::vector<std::string> lines(log::debugLines().begin() + static_cast<long>(before), log::debugLines().end());
  // Comparing the whole list makes an extra line fail as well as a missing one. The expected depth
  // is 0, although this member's dragDepth is -3.
  EXPECT_EQ(lines, std::vector<std::string>{"Caps" + log::vectorText({kAnchor.x, kAnchor.y, 0})});
}

}  // namespace
}  // namespace rw::test
