// Every row of the handle family must be complete:
// each field it lists has a known spelling, and every object, target and joint reference its
// routines and slots use is among its declared fields (an undeclared one would stay empty and
// fail the first time a player drags that handle).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/rope/handle_fields.hpp"
#include "game/rope/handle_profiles.hpp"

namespace rw::game {
namespace {

using Kind = FieldRole::Kind;

void expectComplete(const HandleProfile& p) {
  SCOPED_TRACE(std::string(p.name));
  std::set<Obj> objects;
  std::set<int> targets, joints;
  for (std::string_view name : p.fields) {
    auto role = fieldRole(name);
    ASSERT_TRUE(role) << "unknown field " << name;
    if (role->kind == Kind::object) objects.insert(role->obj);
    if (role->kind == Kind::target) targets.insert(role->index);
    if (role->kind == Kind::joint) joints.insert(role->index);
  }
  auto declared = [&](Obj o, const char* use) {
    EXPECT_TRUE(o == Obj::none || objects.count(o)) << use << " uses object #" << static_cast<int>(o);
  };
  for (const Routine* r : {&p.create, &p.start, &p.press, &p.dragMe, &p.attach, &p.miss, &p.afterRelease})
    for (Step s : *r) declared(s.obj, "a routine");
  declared(p.returnFrom, "the return position");
  declared(p.previewEnd, "the preview");
  for (const TargetSlot& s : p.slots) {
    EXPECT_TRUE(targets.count(s.target)) << "slot target " << s.target;
    EXPECT_TRUE(joints.count(s.joint)) << "slot joint " << s.joint;
    for (Obj o : {s.holder, s.connected, s.released, s.image, s.shortenFirstJointOf}) declared(o, "a slot");
    for (Step step : s.attach) declared(step.obj, "a slot's own roping");
  }
}

TEST(HandleProfiles, EveryRowDeclaresWhatItUses) {
  for (const HandleProfile& p : handleProfiles()) expectComplete(p);
}

}  // namespace
}  // namespace rw::game
