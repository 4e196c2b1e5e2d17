// The handles that lay one rope to one target, one per kind of level. They work as
// `DragNDrop` does and differ in the rope they lay, where the handle goes back to, a log line,
// a stiffening task and which objects they switch; `DragNDrop11b` also has a rope from the
// level's start. Each member's differences are one row of the table below.
#include <optional>

#include "game/rope/handle_profiles.hpp"
#include "game/rope/handle_rows.hpp"

namespace rw::game {

namespace {

using namespace rows;

struct SingleTarget {
  std::string_view name;
  std::vector<std::string_view> fields;
  // A fixed return position, or the body whose x and y (at depth -3) it is taken from.
  std::optional<Vec3> fixedReturn;
  Obj returnFrom = Obj::pointA;
  bool hints = false;     // the drag hint `hand` and the swipe hint `swipehand`
  bool pressLog = false;  // the squared maximum stretch, at every press
  float dragDepth = -3;
  Obj previewEnd = Obj::pointA;
  TargetSlot slot;
  bool missHandsOver = false;  // a release with no rope hands `pointB` over to physics too
  bool keepsDrag1 = false;     // `drag1` stays on once a drag has switched it on
};

Routine pressRoutine(const SingleTarget& m) {
  Routine r = pressWithoutHint(m.pressLog);
  if (m.hints) r.push_back({Op::off, Obj::hand});
  return r;
}

Routine attachRoutine(const SingleTarget& m) {
  Routine r{{Op::slotLeadLog}};
  if (m.hints) r.push_back({Op::on, Obj::swipehand});
  r.insert(r.end(), {{Op::returnHandle}, {Op::removePreview}, {Op::slotRelease}, {Op::on, Obj::knife},
                     {Op::slotImageOn}, {Op::slotJoint}, {Op::previewUpdate}, {Op::slotTask}});
  return r;
}

Routine missRoutine(const SingleTarget& m) {
  Routine r{{Op::returnHandle}, {Op::removePreview}};
  if (m.missHandsOver) r.push_back({Op::release, Obj::pointB});
  r.push_back({Op::on, Obj::knife});
  return r;
}

Routine afterReleaseRoutine(const SingleTarget& m) {
  Routine r;
  if (!m.keepsDrag1) r.push_back({Op::off, Obj::drag1});
  r.insert(r.end(), {{Op::dragEnd}, {Op::springOn}, {Op::off, Obj::reference}});
  return r;
}

HandleProfile row(const SingleTarget& m) {
  HandleProfile p{
      .name = m.name,
      .fields = m.fields,
      .initialPosition = m.fixedReturn.value_or(Vec3{0, -2.2f, -3}),
      .returnFrom = m.fixedReturn ? Obj::none : m.returnFrom,
      .dragDepth = m.dragDepth,
      .previewEnd = m.previewEnd,
      .press = pressRoutine(m),
      .dragMe = dragMeBaseOrder(),
      .attach = attachRoutine(m),
      .miss = missRoutine(m),
      .afterRelease = afterReleaseRoutine(m),
      .slots = {m.slot},
  };
  if (m.hints) p.create = {{Op::on, Obj::hand}};
  return p;
}

// Most members hang `pointB` from a joint on `pointA`.
TargetSlot hangB(RopeSettings rope, std::string_view log = {}, std::optional<Stiffening> stiffening = {}) {
  return {.target = 0, .joint = 1, .holder = Obj::pointA, .connected = Obj::pointB, .released = Obj::pointB,
          .image = Obj::line1, .rope = rope, .leadLog = log, .stiffening = stiffening};
}

// The two fastenings these members use.
RopeSettings anchored(float distance, float damping, float frequency) {
  return rows::anchored(distance, damping, frequency, {0, 0.6f});
}
RopeSettings connectedAt(float distance, float damping, float frequency) {
  return connectedAnchored(distance, damping, frequency, {0, 0.3f});
}

// `dealy()` and `DEALY()`: a second after the rope is laid, the first spring joint on `pointA`
// holds `distance` rigidly.
Stiffening stiffenAfterASecond(float distance) {
  return {.wait = 1, .distance = distance, .joint = Stiffening::Joint::holderFirst};
}

// The field lists most members share, in their declared order.
const std::vector<std::string_view> kFieldsA = {
    "maxStretch", "catapultLineBack", "platform", "spring", "catapult", "rayToMouse", "maxStretchSqr", "drag",
    "initialPosition", "pointB", "pointA", "springJoint1", "line1", "knife", "ropemat", "target", "reference", "drag1"};

std::vector<SingleTarget> members() {
  return {
      {.name = "DragNDrop1",
       .fields = {"maxStretch", "platform", "catapultLineBack", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                  "drag", "ropemat", "initialPosition", "pointB", "pointA", "springJoint1", "line1", "knife1",
                  "target", "reference", "hand", "drag1", "swipehand"},
       .fixedReturn = Vec3{0, 5.5f, -2},
       .hints = true,
       .slot = {.target = 0, .joint = 1, .holder = Obj::pointB, .connected = Obj::pointA, .released = Obj::pointB,
                .image = Obj::line1, .rope = rows::anchored(3, 0.4f, 1, {0, 0.3f})}},
      {.name = "DragNDropa2", .fields = kFieldsA, .fixedReturn = Vec3{-6, 5.3f, -2}, .slot = hangB(anchored(4.7f, 5, 1))},
      {.name = "DragNDropb2",
       .fields = kFieldsA,
       .fixedReturn = Vec3{0.2f, 6, -2},
       .slot = hangB(anchored(4.5f, 5, 1), "hit", stiffenAfterASecond(4.5f))},
      {.name = "DragNDropa3", .fields = kFieldsA, .fixedReturn = Vec3{-6, 5.3f, -2}, .slot = hangB(anchored(3.5f, 5, 1))},
      {.name = "DragNDropb3",
       .fields = {"maxStretch", "catapultLineBack", "platform", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                  "drag", "initialPosition", "pointB", "pointA", "springJoint1", "line1", "ropemat", "knife", "drag1",
                  "target", "reference"},
       .fixedReturn = Vec3{3.8f, 2.9f, -2},
       .slot = hangB(connectedAt(2.5f, 5, 1), "hit")},
      {.name = "DragNDrop4",
       .fields = {"maxStretch", "platform", "catapultLineBack", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                  "drag", "initialPosition", "pointB", "ropemat", "pointC", "springJoint1", "line2", "knife", "target1",
                  "reference", "drag1", "drag2"},
       .returnFrom = Obj::pointB,
       .pressLog = true,
       .previewEnd = Obj::ropeEnd,
       .slot = {.target = 1, .joint = 1, .holder = Obj::pointC, .connected = Obj::pointB, .released = Obj::pointB,
                .image = Obj::line2, .rope = connectedAt(3, 5, 1), .leadLog = "12345"},
       .missHandsOver = true},
      {.name = "DragNDropa4",
       .fields = {"maxStretch", "catapultLineBack", "platform", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                  "drag", "initialPosition", "pointB", "pointA", "springJoint1", "line1", "ropemat", "knife", "target",
                  "reference", "drag1"},
       .slot = hangB(connectedAt(3, 5, 1))},
      {.name = "DragNDropa5",
       .fields = {"maxStretch", "platform", "catapultLineBack", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                  "drag", "ropemat", "initialPosition", "pointB", "pointA", "springJoint1", "line1", "knife", "target",
                  "reference", "drag1"},
       .slot = hangB(connectedAt(2, 5, 1), {}, stiffenAfterASecond(2))},
      {.name = "DragNDrop11c",
       .fields = {"maxStretch", "catapultLineBack", "platform", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                  "drag", "initialPosition", "pointB", "pointA", "springJoint1", "line1", "knife", "target", "ropemat",
                  "reference", "drag1"},
       .pressLog = true,
       .slot = hangB(anchored(3.7f, 10, 0.5f))},
      {.name = "DragNDrop12",
       .fields = {"maxStretch", "platform", "catapultLineBack", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                  "drag", "initialPosition", "pointB", "pointA", "springJoint1", "line1", "knife", "ropemat", "target",
                  "reference", "drag1", "drag2"},
       .fixedReturn = Vec3{0.13f, -0.79f, -3},
       .dragDepth = 0,
       .previewEnd = Obj::ropeEnd,
       .slot = hangB(anchored(4.5f, 5, 1), {}, stiffenAfterASecond(4.7f)),
       .missHandsOver = true},
      {.name = "DragNDrop14a",
       .fields = kFieldsA,
       .fixedReturn = Vec3{-3.3f, 2.9f, -2},
       .slot = hangB(connectedAt(2.5f, 0.4f, 1)),
       .keepsDrag1 = true},
  };
}

// `DragNDrop11b`: its rope is laid before the first frame, every release over the target adds
// one more, and it neither stops for a pause nor looks for a release itself.
HandleProfile dragNDrop11b() {
  HandleProfile p = row({.name = "DragNDrop11b",
                         .fields = {"maxStretch", "catapultLineBack", "spring", "catapult", "rayToMouse",
                                    "maxStretchSqr", "drag", "initialPosition", "pointB", "pointA", "springJoint1",
                                    "line1", "knife", "target", "reference", "drag1"},
                         .pressLog = true,
                         .dragDepth = 0,
                         .slot = hangB(anchored(3.7f, 10, 0.5f))});
  p.initialPosition = {0, 0, 0};  // where the first rope puts the handle
  p.previewMaterial = false;
  p.pause = PauseFlag::none;
  p.releaseCheck = ReleaseCheck::none;
  p.latched = false;
  p.press = {{Op::dragStart}, {Op::on, Obj::drag1}, {Op::previewSetup}, {Op::clampStart},
             {Op::logStretch}, {Op::on, Obj::reference}, {Op::springOff}};
  p.dragMe = {{Op::on, Obj::drag1}, {Op::off, Obj::knife}, {Op::follow}};
  p.startRope = hangB({.distance = 5, .dampingRatio = 10, .frequency = 0.5f, .fastening = Fastening::anchor,
                       .point = {0, 0.6f}, .autoDistanceOff = false});
  p.start = {{Op::off, Obj::drag1}, {Op::returnHandle}, {Op::removePreview}, {Op::slotRelease},
             {Op::on, Obj::knife},  {Op::slotImageOn},  {Op::slotJoint}};
  return p;
}

}  // namespace

std::vector<HandleProfile> singleTargetHandles() {
  std::vector<HandleProfile> rows;
  for (const SingleTarget& m : members()) rows.push_back(row(m));
  rows.push_back(dragNDrop11b());
  return rows;
}

}  // namespace rw::game
