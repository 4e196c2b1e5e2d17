// The handles with many targets around pointB: the seven- and eight-slot members, and the six
// whose first slot (and sometimes more) is joined its own way.
#include "tests/rope/target_slots.hpp"

namespace rw::test {

namespace {

constexpr auto A = game::Fastening::anchor;
constexpr auto C = game::Fastening::connectedAnchor;
constexpr auto N = game::Fastening::none;
constexpr bool kKnifeLast = true;

std::string numbered(const char* prefix, int k) { return prefix + std::to_string(k); }
std::string point(char letter) { return std::string("Point") + letter; }

// Slot k's rope goes on the k-th anchor (PointC for slot 1) and holds PointB; its image is
// Line(k+1) and its target Target(k).
SlotCase anchorSlot(int k, float dampingRatio, std::vector<std::string> logs, float stiffensAfter,
                    float stiffDistance) {
  return {numbered("Target", k), point(static_cast<char>('C' + k - 1)), "PointB", "PointB", numbered("Line", k + 1),
          2, dampingRatio, 1, C, {0, 0.3f}, std::move(logs), !kKnifeLast, stiffensAfter, stiffDistance};
}

MemberCase eightSlots(const char* name, bool stiffens) {
  MemberCase m{.name = name, .returnFrom = "PointB", .dragDepth = 0, .logsStretch = true, .previewEnd = "Drag2",
               .missReleases = {"PointB"}};
  for (int k = 1; k <= 8; ++k)
    m.slots.push_back(anchorSlot(k, 5, {k == 1 ? "testttt111" : "12345"}, stiffens ? 1 : 0, 2));
  return m;
}

}  // namespace

std::vector<MemberCase> multiTargetMembers() {
  MemberCase five{.name = "DragNDrop5", .returnFrom = "PointB", .dragDepth = -3, .logsStretch = true,
                  .previewEnd = "Drag2", .missReleases = {"PointB"}};
  for (int k = 1; k <= 7; ++k) five.slots.push_back(anchorSlot(k, k == 4 ? 1.5f : 5, {"12345"}, 0, 0));
  return {five, eightSlots("DragNDrop6", true), eightSlots("DragNDrop7", false)};
}

std::vector<MemberCase> furtherMultiTargetMembers() {
  const std::vector<std::string> lead{"12345"};
  // DragNDrop10: slot 1 hangs PointC from PointB itself and logs after the joint; slot 3 adds
  // "colect2"; slots 1 to 3 stiffen to 2.5 half a second later.
  MemberCase ten{.name = "DragNDrop10", .returnFrom = "PointB", .dragDepth = -3, .logsStretch = true,
                 .previewEnd = "Drag2", .missReleases = {"PointB"},
                 .slots = {{"Target1", "PointB", "PointC", "PointB", "Line2", 2, 5, 1, A, {0, 0.3f}, lead, !kKnifeLast, 0.5f, 2.5f},
                           {"Target2", "PointD", "PointB", "PointB", "Line3", 2, 5, 1, C, {0, 0.3f}, lead, !kKnifeLast, 0.5f, 2.5f},
                           {"Target3", "PointE", "PointB", "PointB", "Line4", 2, 5, 1, C, {0, 0.3f}, {"12345", "colect2"}, !kKnifeLast, 0.5f, 2.5f},
                           {"Target4", "PointF", "PointB", "PointB", "Line5", 2, 5, 1, C, {0, 0.3f}, lead, !kKnifeLast},
                           {"Target5", "PointG", "PointB", "PointB", "Line6", 2, 5, 1, C, {0, 0.3f}, lead, !kKnifeLast},
                           {"Target6", "PointH", "PointB", "PointB", "Line7", 2, 5, 1, C, {0, 0.3f}, lead, !kKnifeLast}}};
  MemberCase tenB = ten;
  tenB.name = "DragNDrop10b";
  const float frequencies[6] = {0.5f, 0.6f, 0.6f, 0.6f, 0.5f, 0.5f};
  for (int k = 0; k < 6; ++k) {
    SlotCase& s = tenB.slots[k];
    s.holder = point(static_cast<char>('C' + k));
    s.connected = "PointB";
    s.distance = 1.2f;
    s.frequency = frequencies[k];
  }
  return {
      ten,
      // PointB carries both ropes; each held body goes over to physics, PointB never does.
      {.name = "DragNDrop10a", .returnFrom = "PointB", .dragDepth = -3, .logsStretch = true, .previewEnd = "PointB",
       .slots = {{"Target1", "PointB", "PointC", "PointC", "Line2", 1.2f, 5, 0.6f, C, {0, 0.3f}, lead, !kKnifeLast, 0.5f, 2.5f},
                 {"Target2", "PointB", "PointD", "PointD", "Line3", 2, 5, 1, N, {0, 0}, lead, !kKnifeLast, 0.5f, 2.5f}}},
      tenB,
      // Slot 1 brings the cutter back last; a release away from the targets hands nothing over.
      {.name = "DragNDrop11", .returnFrom = "PointB", .dragDepth = -3, .logsStretch = true, .previewEnd = "Drag2",
       .slots = {{"Target", "PointA", "PointB", "PointB", "Line1", 3.8f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target1", "PointC", "PointB", "PointB", "Line2", 1.5f, 5, 1, A, {0, 0.6f}, lead, !kKnifeLast},
                 {"Target2", "PointD", "PointB", "PointB", "Line3", 1.5f, 5, 1, A, {0, 0.6f}, lead, !kKnifeLast},
                 {"Target3", "PointE", "PointB", "PointB", "Line4", 1.5f, 5, 1, A, {0, 0.6f}, lead, !kKnifeLast}}},
      {.name = "DragNDrop14", .fixedReturn = Vec3{0.13f, -0.79f, -3}, .dragDepth = 0, .logsStretch = false,
       .previewEnd = "Drag2", .missReleases = {"PointB"},
       .slots = {{"Target", "PointA", "PointB", "PointB", "Line1", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target1", "PointC", "PointB", "PointB", "Line2", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target2", "PointD", "PointB", "PointB", "Line3", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target3", "PointE", "PointB", "PointB", "Line4", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target4", "PointF", "PointB", "PointB", "Line5", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast}}},
      // As DragNDrop14, but PointB carries slot 1's rope and holds PointA.
      {.name = "DragNDrop15", .fixedReturn = Vec3{0.13f, -0.79f, -3}, .dragDepth = 0, .logsStretch = false,
       .previewEnd = "Drag2", .missReleases = {"PointB"},
       .slots = {{"Target", "PointB", "PointA", "PointB", "Line1", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target1", "PointC", "PointB", "PointB", "Line2", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target2", "PointD", "PointB", "PointB", "Line3", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target3", "PointE", "PointB", "PointB", "Line4", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast},
                 {"Target4", "PointF", "PointB", "PointB", "Line5", 3.5f, 5, 1, A, {0, 0.6f}, {}, kKnifeLast}}},
  };
}

}  // namespace rw::test
