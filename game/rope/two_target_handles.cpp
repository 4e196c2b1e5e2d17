// The handles with two or three targets. Each target has its own slot (joint holder, connected
// body, rope image, joint reference); one release lays at most one rope, into the first free
// slot whose target is near, and a slot whose rope was cut can be laid again.
#include "game/rope/handle_profiles.hpp"
#include "game/rope/handle_rows.hpp"

namespace rw::game {

namespace {

using namespace rows;

// What sets one of these members apart outside its slots.
struct TwoTargetMember {
  std::string_view name;
  std::vector<std::string_view> fields;
  bool logsAnchorAtCreation = false;  // "Caps" and the anchor's position
  // The object whose x and y the handle returns to; none returns to (0.13, -0.79, -3).
  Obj returnFrom = Obj::pointB;
  bool logsStretchAtPress = false;
  float dragDepth = -3;
  Obj previewEnd = Obj::ropeEnd;  // `drag2`
  bool missReleasesPointB = false;
  std::vector<TargetSlot> slots;
};

// Slot k (1 to 3): target `target`, `target1`, `target2`; joint reference `springJoint`k; rope
// image `line`k. The body handed over to physics is always the connected one.
TargetSlot slot(int k, Obj holder, Obj connected, RopeSettings rope, std::string_view log = {}) {
  return {.target = k - 1, .joint = k, .holder = holder, .connected = connected, .released = connected,
          .image = nth(Obj::line1, k - 1), .rope = rope, .leadLog = log};
}

HandleProfile profileOf(TwoTargetMember m) {
  HandleProfile p{
      .name = m.name,
      .fields = std::move(m.fields),
      // Members that take their return position at release construct none.
      .initialPosition = m.returnFrom == Obj::none ? Vec3{0.13f, -0.79f, -3} : Vec3{0, 0, 0},
      .returnFrom = m.returnFrom,
      .dragDepth = m.dragDepth,
      .previewEnd = m.previewEnd,
      .press = pressWithoutHint(m.logsStretchAtPress),
      .dragMe = dragMeBaseOrder(),
      .attach = {{Op::slotLeadLog}, {Op::off, Obj::drag1}, {Op::returnHandle}, {Op::removePreview},
                 {Op::slotRelease}, {Op::slotShorten}, {Op::on, Obj::knife}, {Op::slotImageOn}, {Op::slotJoint},
                 {Op::previewUpdate}},
      .afterRelease = {{Op::dragEnd}, {Op::springOn}, {Op::off, Obj::reference}},
      .slots = std::move(m.slots),
  };
  if (m.logsAnchorAtCreation) p.create.push_back({Op::logAnchor});
  p.miss = {{Op::returnHandle}, {Op::off, Obj::drag1}, {Op::removePreview}};
  if (m.missReleasesPointB) p.miss.push_back({Op::release, Obj::pointB});
  p.miss.push_back({Op::on, Obj::knife});
  return p;
}

// Laying slot 2's rope of the two `DragNDrop8` members also shortens whatever spring joint
// pointA carries first to 1: slot 1's rope when it is in place.
TargetSlot shorteningPointA(TargetSlot s) {
  s.shortenFirstJointOf = Obj::pointA;
  s.shortenTo = 1;
  return s;
}

std::vector<TwoTargetMember> members() {
  const auto twoSlotsAfter = [](std::initializer_list<std::string_view> tail) {
    std::vector<std::string_view> f{"pointB", "pointA", "pointC", "springJoint1", "springJoint2", "line1", "line2",
                                    "knife"};
    f.insert(f.end(), tail);
    return f;
  };
  const std::vector<std::string_view> threeSlots =
      fields(Head::platformFirst, {"pointB", "pointA", "pointC", "pointD", "springJoint1", "springJoint2",
                                   "springJoint3", "line1", "line2", "line3", "knife", "ropemat", "target", "target1",
                                   "target2", "reference", "drag1", "drag2"});
  return {
      {.name = "DragNDrop2",
       .fields = fields(Head::platformFirst,
                        twoSlotsAfter({"ropemat", "target", "target1", "reference", "drag1", "drag2"})),
       .logsAnchorAtCreation = true,
       .returnFrom = Obj::none,
       .missReleasesPointB = true,
       .slots = {slot(1, Obj::pointA, Obj::pointB, anchored(3.5f, 5, 1, {0, 0.6f})),
                 slot(2, Obj::pointC, Obj::pointB, anchored(3.5f, 5, 1, {0, 0.6f}), "12345")}},
      {.name = "DragNDrop3",
       .fields = fields(Head::previewFirst,
                        twoSlotsAfter({"ropemat", "target", "target1", "reference", "drag1", "drag2"})),
       .logsStretchAtPress = true,
       .slots = {slot(1, Obj::pointA, Obj::pointB, connectedAnchored(2.5f, 10, 1, {0, 0.3f})),
                 slot(2, Obj::pointC, Obj::pointB, connectedAnchored(2.5f, 10, 1, {0, 0.3f}), "12345")}},
      // Two bodies hang from the same holder.
      {.name = "DragNDrop3c",
       .fields = fields(Head::previewFirst, twoSlotsAfter({"target", "target1", "ropemat", "reference", "drag1"})),
       .returnFrom = Obj::pointA,
       .logsStretchAtPress = true,
       .previewEnd = Obj::pointA,
       .slots = {slot(1, Obj::pointA, Obj::pointB, anchored(3, 5, 1, {0, 0.3f})),
                 slot(2, Obj::pointA, Obj::pointC, connectedAnchored(3, 5, 1, {0, 0.3f}), "12345")}},
      {.name = "DragNDrop8",
       .fields = fields(Head::previewFirst, twoSlotsAfter({"target", "target1", "ropemat", "reference", "drag1"})),
       .logsStretchAtPress = true,
       .previewEnd = Obj::pointB,
       .slots = {slot(1, Obj::pointA, Obj::pointB, anchored(3, 10, 1, {0, 0.6f})),
                 shorteningPointA(slot(2, Obj::pointC, Obj::pointB, connectedAnchored(2, 10, 1, {0, 0.3f}), "12345"))}},
      {.name = "DragNDrop8b",
       .fields = fields(Head::previewFirst,
                        twoSlotsAfter({"target", "target1", "reference", "ropemat", "drag1", "drag2"})),
       .logsStretchAtPress = true,
       .slots = {slot(1, Obj::pointA, Obj::pointB, connectedAnchored(3, 10, 1, {0, 0.3f})),
                 shorteningPointA(slot(2, Obj::pointC, Obj::pointB, connectedAnchored(2, 10, 1, {0, 0.3f}), "12345"))}},
      {.name = "DragNDrop16",
       .fields = threeSlots,
       .returnFrom = Obj::none,
       .dragDepth = 0,
       .missReleasesPointB = true,
       .slots = {slot(1, Obj::pointA, Obj::pointB, anchored(3.5f, 5, 1, {0, 0.6f})),
                 slot(2, Obj::pointC, Obj::pointB, anchored(3.5f, 5, 1, {0, 0.6f})),
                 slot(3, Obj::pointD, Obj::pointB, anchored(3.5f, 5, 1, {0, 0.6f}))}},
      // Three bodies hang from pointB.
      {.name = "DragNDrop16a",
       .fields = threeSlots,
       .returnFrom = Obj::none,
       .dragDepth = 0,
       .slots = {slot(1, Obj::pointB, Obj::pointA, anchored(3.5f, 5, 1, {0, 0.6f})),
                 slot(2, Obj::pointB, Obj::pointC, anchored(3.5f, 5, 1, {0, 0.6f})),
                 slot(3, Obj::pointB, Obj::pointD, anchored(3.5f, 5, 1, {0, 0.6f}))}},
  };
}

}  // namespace

std::vector<HandleProfile> twoTargetHandles() {
  std::vector<HandleProfile> out;
  for (TwoTargetMember& m : members()) out.push_back(profileOf(std::move(m)));
  return out;
}

}  // namespace rw::game
