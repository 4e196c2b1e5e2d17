#pragma once
// The fields of the handle family as its scenes spell them, and the registration of a member
// under its own name with exactly its own fields, in its declared order.
//
// Every spelling means the same thing in every member that has it: `pointC` is always the
// object pointC, `target1` the attach-test collider of index 1, `springJoint2` the joint
// reference number 2; `knife1` is the swipe cutter's object, and `ropecon` and `drag2` are the
// fixed far end of the rope preview. `TargetController`'s `_player` is pointB (the body handed
// over to physics), `_target` pointA, `_line` line1, `_dragTarget` drag1, `_targetCollider`
// the target of index 0 and `_springJoint` the joint reference number 1. Scene-set fields take values from a scene; the run-time
// state is registered too, so that dumps show it, but a scene that sets it fails to load.
#include <optional>
#include <string_view>

#include "game/rope/handle_profile.hpp"

namespace rw {
struct TypeInfo;
}

namespace rw::game {

struct FieldRole {
  enum class Kind : uint8_t {
    maxStretch, ropemat, object, target,  // set by the scene
    platform, catapultLineBack, spring, catapult, rayToMouse, maxStretchSqr, drag,
    initialPosition, joint,  // set by the handle
  };
  Kind kind;
  Obj obj = Obj::none;  // object: which one
  int index = 0;        // target: 0 for `target`, k for `target`k; joint: k for `springJoint`k
  bool sceneSet() const { return kind <= Kind::target; }
};

// What a spelling stands for; nullopt for a name the family does not use.
std::optional<FieldRole> fieldRole(std::string_view spelling);

// Registers the member under profile.name (member_binder.hpp). Throws BindError naming the
// member when its row lists a spelling the family does not know or one twice, puts a slot step
// in a routine that ropes no slot, or uses an object, target or joint reference it does not
// declare. The profile must outlive the registry (the rows are static).
void registerHandle(const HandleProfile& profile);

}  // namespace rw::game
