/*
 * Ties the field names used in scenes to the members of DragHandle and checks each row against
 * them. A single table of spellings, built on first use, feeds the binder its accessors, answers
 * fieldRole and words the error messages, so a new spelling is entered in one place.
 * registerHandle builds the shared binder once and adds one profile to it per call; checkRow is
 * the binder's check on a row.
 */
#include "game/rope/handle_fields.hpp"

#include <map>
#include <set>
#include <string>

#include "game/rope/drag_handle.hpp"
#include "game/rope/handle_codecs.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/core/member_binder.hpp"

namespace rw::game {

namespace {

using Kind = FieldRole::Kind;

using Spellings = std::map<std::string, FieldRole, std::less<>>;

// Several spellings may share one role, as `knife` and `knife1` do, but a spelling has one role
// only, being the key of the map.
Spellings makeSpellings() {
  std::map<std::string, FieldRole, std::less<>> s{
      {"maxStretch", {Kind::maxStretch}},
      {"ropemat", {Kind::ropemat}},
      {"platform", {Kind::platform}},
      {"catapultLineBack", {Kind::catapultLineBack}},
      {"spring", {Kind::spring}},
      {"catapult", {Kind::catapult}},
      {"rayToMouse", {Kind::rayToMouse}},
      {"maxStretchSqr", {Kind::maxStretchSqr}},
      {"drag", {Kind::drag}},
      {"initialPosition", {Kind::initialPosition}},
      {"knife", {Kind::object, Obj::knife}},
      {"knife1", {Kind::object, Obj::knife}},
      {"reference", {Kind::object, Obj::reference}},
      {"hand", {Kind::object, Obj::hand}},
      {"swipehand", {Kind::object, Obj::swipehand}},
      {"drag1", {Kind::object, Obj::drag1}},
      {"ropecon", {Kind::object, Obj::ropeEnd}},
      {"drag2", {Kind::object, Obj::ropeEnd}},
      {"target", {Kind::target, Obj::none, 0}},
      // `TargetController` spells its rope's parts its own way.
      {"_player", {Kind::object, Obj::pointB}},
      {"_target", {Kind::object, Obj::pointA}},
      {"_line", {Kind::object, Obj::line1}},
      {"_dragTarget", {Kind::object, Obj::drag1}},
      {"_targetCollider", {Kind::target, Obj::none, 0}},
      {"_springJoint", {Kind::joint, Obj::none, 1}},
  };
  // This relies on pointA to pointJ standing together and in order in Obj: i = 2 makes "pointC"
  // and pointA + 2. Moving an enumerator would bind names to the wrong objects without any error.
  for (int i = 0; i < 10; ++i)
    s["point" + std::string(1, static_cast<char>('A' + i))] = {Kind::object, static_cast<Obj>(static_cast<int>(Obj::pointA) + i)};
  // The same reliance on order holds for line1 to line9; the names count from 1, so k = 3 maps to
  // line1 + 2, which is line3.
  for (int k = 1; k <= 9; ++k)
    s["line" + std::to_string(k)] = {Kind::object, static_cast<Obj>(static_cast<int>(Obj::line1) + k - 1)};
  // Index 0 is skipped because its spelling is plain `target`, entered above; with kTargets at 9
  // the last name is `target8`.
  for (int k = 1; k < static_cast<int>(DragHandle::kTargets); ++k) s["target" + std::to_string(k)] = {Kind::target, Obj::none, k};
  // No spelling leads to joint index 0, so checkRow reports a slot that asks for it.
  for (int k = 1; k < static_cast<int>(DragHandle::kJoints); ++k)
    s["springJoint" + std::to_string(k)] = {Kind::joint, Obj::none, k};
  return s;
}

// Being a local static, the table is built at the first call, whichever caller comes first, and is
// constant from then on.
const Spellings& spellings() {
  static const Spellings s = makeSpellings();
  return s;
}

// The spellings of an object, for messages: "'knife' or 'knife1'".
std::string objName(Obj o) {
  std::string out;
  for (const auto& [name, role] : spellings())
    if (role.kind == Kind::object && role.obj == o) out += (out.empty() ? "'" : " or '") + name + "'";
  // An object without a spelling is named by its number: Obj::none would come out as "object #0".
  return out.empty() ? "object #" + std::to_string(static_cast<int>(o)) : out;
}

using Binder = MemberBinder<DragHandle, HandleProfile>;

void addField(Binder& family, const std::string& name, FieldRole role) {
  // sceneSet compares positions in the Kind enum, so a new kind must be placed on the right side
  // of `target` there to be settable, or not, from a scene.
  FieldUse use = role.sceneSet() ? FieldUse::scene : FieldUse::state;
  switch (role.kind) {
    case Kind::maxStretch: family.field(name, &DragHandle::maxStretch, use); break;
    case Kind::ropemat: family.field(name, &DragHandle::ropemat, use); break;
    case Kind::object:
      // The accessor copies the object's number, since `role` is gone by the time the binder calls
      // it; the target and joint accessors copy their index for the same reason.
      family.field<Ref<GameObject>>(name, [o = role.obj](DragHandle& h) -> Ref<GameObject>& { return h.object(o); }, use);
      break;
    case Kind::target:
      family.field<Ref<Collider2D>>(name, [k = role.index](DragHandle& h) -> Ref<Collider2D>& { return h.targets[k]; },
                                    use);
      break;
    case Kind::platform: family.field(name, &DragHandle::platform, use); break;
    case Kind::catapultLineBack: family.field(name, &DragHandle::catapultLineBack, use); break;
    case Kind::spring: family.field(name, &DragHandle::spring, use); break;
    case Kind::catapult: family.field(name, &DragHandle::catapult, use); break;
    case Kind::rayToMouse: family.field(name, &DragHandle::rayToMouse, use); break;
    case Kind::maxStretchSqr: family.field(name, &DragHandle::maxStretchSqr, use); break;
    case Kind::drag: family.field(name, &DragHandle::drag, use); break;
    case Kind::initialPosition: family.field(name, &DragHandle::initialPosition, use); break;
    case Kind::joint:
      family.field<Ref<SpringJoint2D>>(
          name, [k = role.index](DragHandle& h) -> Ref<SpringJoint2D>& { return h.springJoints[k]; }, use);
      break;
  }
}

// A range test on the enum: an operation inserted between slotRelease and slotTask counts as a
// slot step.
bool isSlotStep(Op op) { return op >= Op::slotRelease && op <= Op::slotTask; }

// What a row's routines and slots use must be among its declared fields: an undeclared
// object would stay empty and fail the first time a player drags that handle. Slot steps run
// only where there is a slot to work on.
void checkRow(const HandleProfile& p, Problems& problems) {
  // Declarations are gathered by role, not by spelling, so a row that lists `knife1` satisfies a
  // step that uses Obj::knife. Problems are collected rather than thrown one by one, so one pass
  // reports them together.
  std::set<Obj> objects;
  std::set<int> targets, joints;
  for (std::string_view name : p.fields) {
    auto role = fieldRole(name);
    if (!role) continue;  // reported as an unknown field
    if (role->kind == Kind::object) objects.insert(role->obj);
    if (role->kind == Kind::target) targets.insert(role->index);
    if (role->kind == Kind::joint) joints.insert(role->index);
  }
  // Obj::none passes here, as it is a valid choice for a return position or for a slot that
  // shortens nothing; steps that can't do without an object are caught separately below.
  auto declared = [&](Obj o, const std::string& use) {
    if (o != Obj::none && !objects.count(o)) problems.push_back(use + " uses " + objName(o) + ", which the member does not declare");
  };
  auto checkRoutine = [&](const Routine& routine, const std::string& name, bool hasSlot) {
    for (size_t i = 0; i < routine.size(); ++i) {
      Step s = routine[i];
      std::string where = "step " + std::to_string(i + 1) + " of " + name;
      if (isSlotStep(s.op) && !hasSlot) problems.push_back(where + " works on a slot, but " + name + " ropes none");
      // A lone {Op::on} at the head of `create` yields "step 1 of 'create' names no object". A
      // step outside these three may leave its object out, but one it does name must still be
      // declared.
      bool needsObject = s.op == Op::on || s.op == Op::off || s.op == Op::release;
      if (needsObject && s.obj == Obj::none) problems.push_back(where + " names no object");
      declared(s.obj, where);
    }
  };
  checkRoutine(p.create, "'create'", false);
  // Only `attach` and a `start` with a startRope have a slot to hand to their steps; slot steps in
  // the other routines are reported.
  checkRoutine(p.start, "'start'", p.startRope.has_value());
  checkRoutine(p.press, "'press'", false);
  checkRoutine(p.dragMe, "'dragMe'", false);
  checkRoutine(p.attach, "'attach'", true);
  checkRoutine(p.miss, "'miss'", false);
  checkRoutine(p.afterRelease, "'afterRelease'", false);
  declared(p.returnFrom, "the return position");
  // Defaults are checked like written values: a row that leaves previewEnd alone still means
  // Obj::ropeEnd and must declare `ropecon` or `drag2`.
  declared(p.previewEnd, "the rope preview");
  // The whole slot is checked, whether or not a step uses each part: one that leaves `image` out
  // still needs `line1` declared, even if no slotImageOn runs.
  auto checkSlot = [&](const TargetSlot& s, const std::string& where) {
    if (!targets.count(s.target)) problems.push_back(where + " tests a target the member does not declare");
    if (!joints.count(s.joint)) problems.push_back(where + " keeps a joint reference the member does not declare");
    for (Obj o : {s.holder, s.connected, s.released, s.image, s.shortenFirstJointOf}) declared(o, where);
    // An empty list adds no problems here; the member's own `attach`, which runs in its place, was
    // checked above.
    checkRoutine(s.attach, where + "'s 'attach'", true);
  };
  for (size_t i = 0; i < p.slots.size(); ++i) checkSlot(p.slots[i], "slot " + std::to_string(i + 1));
  // The start rope goes through the same test, so its target index, 0 unless set, must be declared
  // too.
  if (p.startRope) checkSlot(*p.startRope, "the rope laid at the start");
}

// The binder learns the spellings of the whole family; which of them a member gets, and in what
// order, is decided by its row.
Binder makeFamily() {
  Binder family("drag handle");
  for (const auto& [name, role] : spellings()) addField(family, name, role);
  family.check(checkRow);
  return family;
}

}  // namespace

std::optional<FieldRole> fieldRole(std::string_view spelling) {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = spellings().find(spelling);
  if (it == spellings().end()) return std::nullopt;
  return it->second;
}

void registerHandle(const HandleProfile& profile) {
  static const Binder family = makeFamily();
  family.add(profile);
}

}  // namespace rw::game
