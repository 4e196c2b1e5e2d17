// The handles with many targets around one body, pointB, the body the handle rests on. One
// release ropes at most the first free slot whose target is near; over several drags pointB
// can hang from every slot's anchor at once. Some members stiffen a rope a little after laying
// it (their timed tasks `dealy` .. `dealy7` and `stopsound`, `stopsound1`, `stopsound2`).
#include <array>

#include "game/rope/handle_profiles.hpp"
#include "game/rope/handle_rows.hpp"

namespace rw::game {

namespace {

using namespace rows;

// What sets one of these members apart outside its slots.
struct MultiTargetMember {
  std::string_view name;
  std::vector<std::string_view> fields;
  Vec3 initialPosition{0.13f, -0.79f, -3};
  // The object whose x and y the handle returns to; none keeps initialPosition.
  Obj returnFrom = Obj::pointB;
  bool logsStretchAtPress = true;
  float dragDepth = -3;
  Obj previewEnd = Obj::ropeEnd;  // `drag2`
  bool ropingReleasesPointB = true;
  bool missReleasesPointB = true;
  // The cutter comes back after pointB is handed over, not right after drag1 goes off.
  bool knifeAfterHandOver = false;
  std::vector<TargetSlot> slots;
};

// Roping a slot: its leading log line, drag1 off, the cutter back, the handle home, the preview
// gone, pointB handed over, the rope image on, the joint, the preview's last update, the
// trailing log line, and the slot's stiffening task.
Routine roping(bool releasesPointB, bool knifeAfterHandOver) {
  Routine r{{Op::slotLeadLog}, {Op::off, Obj::drag1}};
  if (!knifeAfterHandOver) r.push_back({Op::on, Obj::knife});
  r.insert(r.end(), {{Op::returnHandle}, {Op::removePreview}});
  if (releasesPointB) r.push_back({Op::release, Obj::pointB});
  if (knifeAfterHandOver) r.push_back({Op::on, Obj::knife});
  r.insert(r.end(), {{Op::slotImageOn}, {Op::slotJoint}, {Op::previewUpdate}, {Op::slotTrailLog}, {Op::slotTask}});
  return r;
}

HandleProfile profileOf(MultiTargetMember m) {
  HandleProfile p{
      .name = m.name,
      .fields = std::move(m.fields),
      .initialPosition = m.initialPosition,
      .returnFrom = m.returnFrom,
      .dragDepth = m.dragDepth,
      .previewEnd = m.previewEnd,
      .press = pressWithoutHint(m.logsStretchAtPress),
      .dragMe = dragMeReferenceFirst(),
      .attach = roping(m.ropingReleasesPointB, m.knifeAfterHandOver),
      .afterRelease = {{Op::springOn}, {Op::dragEnd}, {Op::off, Obj::reference}},
      .slots = std::move(m.slots),
  };
  p.miss = {{Op::returnHandle}, {Op::off, Obj::drag1}, {Op::removePreview}};
  if (m.missReleasesPointB) p.miss.push_back({Op::release, Obj::pointB});
  p.miss.push_back({Op::on, Obj::knife});
  return p;
}

// One second after the rope is laid: the first spring joint of the slot's holder becomes a
// stiff rope of length 2 (`dealy`, `dealy1` .. `dealy7`).
constexpr Stiffening kAfterOneSecond{.wait = 1, .distance = 2, .joint = Stiffening::Joint::holderFirst};
// Half a second after: the joint the slot's reference names then becomes a stiff rope of
// length 2.5 (`stopsound1` for slot 1, `stopsound2` for slot 2, `stopsound` for slot 3).
constexpr Stiffening kAfterHalfSecond{.wait = 0.5f, .distance = 2.5f, .joint = Stiffening::Joint::slotJoint};

// The slots of the eight- and seven-target members: slot k's target is `target`k, its rope
// joint goes on the k-th anchor (pointC for slot 1) and holds pointB, its rope image is
// `line`(k+1).
TargetSlot anchorSlot(int k, RopeSettings rope, std::string_view log, std::optional<Stiffening> task) {
  return {.target = k, .joint = k, .holder = nth(Obj::pointC, k - 1), .connected = Obj::pointB,
          .released = Obj::pointB, .image = nth(Obj::line2, k - 1), .rope = rope, .leadLog = log,
          .stiffening = task};
}

std::vector<TargetSlot> eightAnchors(bool stiffens) {
  std::vector<TargetSlot> slots;
  for (int k = 1; k <= 8; ++k)
    slots.push_back(anchorSlot(k, connectedAnchored(2, 5, 1, {0, 0.3f}), k == 1 ? "testttt111" : "12345",
                               stiffens ? std::optional(kAfterOneSecond) : std::nullopt));
  return slots;
}

std::vector<TargetSlot> sevenAnchors() {
  std::vector<TargetSlot> slots;
  for (int k = 1; k <= 7; ++k)
    slots.push_back(anchorSlot(k, connectedAnchored(2, k == 4 ? 1.5f : 5, 1, {0, 0.3f}), "12345", std::nullopt));
  return slots;
}

// `DragNDrop10` and `DragNDrop10b` share their targets, rope images, log lines and tasks; their
// joints differ (holder, connected body, rope settings per slot).
struct SixSlotJoint {
  Obj holder, connected;
  RopeSettings rope;
};

std::vector<TargetSlot> sixSlots(const std::array<SixSlotJoint, 6>& joints) {
  std::vector<TargetSlot> slots;
  for (int k = 1; k <= 6; ++k) {
    const SixSlotJoint& j = joints[k - 1];
    slots.push_back({.target = k, .joint = k, .holder = j.holder, .connected = j.connected,
                     .image = nth(Obj::line2, k - 1), .rope = j.rope, .leadLog = k == 1 ? "" : "12345",
                     .trailLog = k == 1 ? "12345" : k == 3 ? "colect2" : ""});
  }
  slots[0].stiffening = slots[1].stiffening = slots[2].stiffening = kAfterHalfSecond;
  return slots;
}

// Slot k of the members whose first target is `target`: `target`(k-1), rope image `line`k,
// joint on `holders[k-1]` holding pointB with `distances[k-1]`; every slot after the first
// leads with `laterLog`.
std::vector<TargetSlot> firstTargetSlots(const std::vector<Obj>& holders, const std::vector<float>& distances,
                                         std::string_view laterLog) {
  std::vector<TargetSlot> slots;
  for (int k = 1; k <= static_cast<int>(holders.size()); ++k)
    slots.push_back({.target = k - 1, .joint = k, .holder = holders[k - 1], .connected = Obj::pointB,
                     .image = nth(Obj::line1, k - 1), .rope = anchored(distances[k - 1], 5, 1, {0, 0.6f}),
                     .leadLog = k == 1 ? "" : laterLog});
  return slots;
}

std::vector<MultiTargetMember> members() {
  const auto eightSlotFields =
      fields(Head::previewFirst,
             {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "pointI", "pointJ",
              "springJoint1", "springJoint2", "springJoint3", "springJoint4", "springJoint5", "springJoint6",
              "springJoint7", "springJoint8", "line2", "line3", "line4", "line5", "line6", "line7", "line8", "line9",
              "knife", "target1", "target2", "target3", "target4", "target5", "target6", "target7", "target8",
              "ropemat", "reference", "drag1", "drag2"});
  const auto sixSlotFields =
      fields(Head::previewFirst,
             {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "ropemat", "springJoint1",
              "springJoint2", "springJoint3", "springJoint4", "springJoint5", "springJoint6", "line2", "line3",
              "line4", "line5", "line6", "line7", "knife", "target1", "target2", "target3", "target4", "target5",
              "target6", "reference", "drag1", "drag2"});
  const auto fiveSlotFields =
      fields(Head::previewFirst,
             {"pointB", "pointA", "pointC", "pointD", "pointE", "pointF", "springJoint1", "springJoint2",
              "springJoint3", "springJoint4", "springJoint5", "line1", "line2", "line3", "line4", "line5", "knife",
              "ropemat", "target", "target1", "target2", "target3", "target4", "reference", "drag1", "drag2"});
  const RopeSettings tail = connectedAnchored(2, 5, 1, {0, 0.3f});
  const auto tail10b = [](float frequency) { return connectedAnchored(1.2f, 5, frequency, {0, 0.3f}); };
  const std::vector<Obj> fiveHolders{Obj::pointA, Obj::pointC, Obj::pointD, Obj::pointE, Obj::pointF};

  // DragNDrop11's first slot brings the cutter back after pointB is handed over.
  std::vector<TargetSlot> slots11 =
      firstTargetSlots({Obj::pointA, Obj::pointC, Obj::pointD, Obj::pointE}, {3.8f, 1.5f, 1.5f, 1.5f}, "12345");
  slots11[0].attach = roping(true, true);
  // DragNDrop15's first rope is carried by pointB and holds pointA.
  std::vector<TargetSlot> slots15 = firstTargetSlots(fiveHolders, {3.5f, 3.5f, 3.5f, 3.5f, 3.5f}, "");
  slots15[0].holder = Obj::pointB;
  slots15[0].connected = Obj::pointA;

  return {
      {.name = "DragNDrop5",
       .fields = fields(Head::platformFirst,
                        {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "pointI", "ropemat",
                         "springJoint1", "springJoint2", "springJoint3", "springJoint4", "springJoint5",
                         "springJoint6", "springJoint7", "line2", "line3", "line4", "line5", "line6", "line7",
                         "line8", "knife", "target1", "target2", "target3", "target4", "target5", "target6",
                         "target7", "reference", "drag1", "drag2"}),
       .slots = sevenAnchors()},
      {.name = "DragNDrop6", .fields = eightSlotFields, .dragDepth = 0, .slots = eightAnchors(true)},
      {.name = "DragNDrop7", .fields = eightSlotFields, .dragDepth = 0, .slots = eightAnchors(false)},
      // Slot 1 hangs pointC from pointB itself; the others hang pointB from an anchor.
      {.name = "DragNDrop10",
       .fields = sixSlotFields,
       .slots = sixSlots({{{Obj::pointB, Obj::pointC, anchored(2, 5, 1, {0, 0.3f})},
                           {Obj::pointD, Obj::pointB, tail},
                           {Obj::pointE, Obj::pointB, tail},
                           {Obj::pointF, Obj::pointB, tail},
                           {Obj::pointG, Obj::pointB, tail},
                           {Obj::pointH, Obj::pointB, tail}}})},
      // pointB carries both ropes and each roped body is handed over to physics as it is joined.
      {.name = "DragNDrop10a",
       .fields = fields(Head::previewFirst,
                        {"pointB", "pointC", "pointD", "ropemat", "springJoint1", "springJoint2", "line2", "line3",
                         "knife", "target1", "target2", "reference", "drag1"}),
       .previewEnd = Obj::pointB,
       .ropingReleasesPointB = false,
       .missReleasesPointB = false,
       .slots = {{.target = 1, .joint = 1, .holder = Obj::pointB, .connected = Obj::pointC, .image = Obj::line2,
                  .rope = connectedAnchored(1.2f, 5, 0.6f, {0, 0.3f}), .leadLog = "12345",
                  .stiffening = kAfterHalfSecond, .freeConnected = true},
                 {.target = 2, .joint = 2, .holder = Obj::pointB, .connected = Obj::pointD, .image = Obj::line3,
                  .rope = unfastened(2, 5, 1), .leadLog = "12345", .stiffening = kAfterHalfSecond,
                  .freeConnected = true}}},
      {.name = "DragNDrop10b",
       .fields = sixSlotFields,
       .slots = sixSlots({{{Obj::pointC, Obj::pointB, anchored(1.2f, 5, 0.5f, {0, 0.3f})},
                           {Obj::pointD, Obj::pointB, tail10b(0.6f)},
                           {Obj::pointE, Obj::pointB, tail10b(0.6f)},
                           {Obj::pointF, Obj::pointB, tail10b(0.6f)},
                           {Obj::pointG, Obj::pointB, tail10b(0.5f)},
                           {Obj::pointH, Obj::pointB, tail10b(0.5f)}}})},
      // pointB goes over to physics only when a slot is roped.
      {.name = "DragNDrop11",
       .fields = fields(Head::previewFirst,
                        {"pointB", "pointA", "pointC", "pointD", "pointE", "springJoint1", "springJoint2",
                         "springJoint3", "springJoint4", "line1", "line2", "line3", "line4", "knife", "target",
                         "target1", "target2", "target3", "reference", "ropemat", "drag1", "drag2"}),
       .initialPosition = {0, 0, 0},
       .missReleasesPointB = false,
       .slots = std::move(slots11)},
      // These two always return to (0.13, -0.79, -3), wherever pointB is.
      {.name = "DragNDrop14",
       .fields = fiveSlotFields,
       .returnFrom = Obj::none,
       .logsStretchAtPress = false,
       .dragDepth = 0,
       .knifeAfterHandOver = true,
       .slots = firstTargetSlots(fiveHolders, {3.5f, 3.5f, 3.5f, 3.5f, 3.5f}, "")},
      {.name = "DragNDrop15",
       .fields = fiveSlotFields,
       .returnFrom = Obj::none,
       .logsStretchAtPress = false,
       .dragDepth = 0,
       .knifeAfterHandOver = true,
       .slots = std::move(slots15)},
  };
}

}  // namespace

std::vector<HandleProfile> multiTargetHandles() {
  std::vector<HandleProfile> out;
  for (MultiTargetMember& m : members()) out.push_back(profileOf(std::move(m)));
  return out;
}

}  // namespace rw::game
