#pragma once
// What sets one drag handle apart from the others. Every handle of the game (`DragNDrop` and the
// members of its family) is one DragHandle driven by one of these rows: the fields the member
// declares and how its scenes spell them, the steps of its press, drag and release routines,
// its target slots with their rope joints, where the handle goes back to, whether it stops
// for the pause flag and how it notices a release. A new member is a new row (handle_profiles.cpp
// and the files it names), not a new class; only `PlayerController`, which finds its targets by
// tag and ropes all of them at once, is a class of its own (player_controller.hpp).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/state/pause_flags.hpp"
#include "platform/core/math.hpp"

namespace rw::game {

// The scene objects a handle works with, by the part they play. Members spell some of them
// their own way (`knife1`; `ropecon`, `drag2`): see handle_fields.hpp.
enum class Obj : uint8_t {
  none,
  knife,      // the swipe cutter's object: off while dragging, on at release
  reference,  // shown while dragging
  hand,       // the drag hint
  swipehand,  // the swipe hint
  drag1,      // shown while dragging
  ropeEnd,    // a fixed far end of the rope preview
  pointA, pointB, pointC, pointD, pointE, pointF, pointG, pointH, pointI, pointJ,
  line1, line2, line3, line4, line5, line6, line7, line8, line9,  // rope images
  count
};

// The operations the handle's routines are made of. A routine is a list of steps run in order;
// steps marked "slot" (slotRelease .. slotTask, kept together) work on the target slot being
// roped, so they belong in `attach`, or in `start` with a `startRope`.
enum class Op : uint8_t {
  on, off,               // switch the step's object on / off
  dragStart, dragEnd,    // the dragging flag
  springOn, springOff,   // the handle's own spring joint
  previewSetup,          // add the rope preview to the handle (LineRendererSetup)
  clampStart,            // the clamp ray from the anchor (LineRenderStart)
  logStretch,            // the squared maximum stretch to the debug log
  logAnchor,             // "Caps" and the anchor's position to the debug log
  follow,                // move the handle after the pointer, within the stretch
  previewUpdate,         // the preview's two points (LineRendererUpdate)
  returnHandle,          // the handle to its return position
  removePreview,         // takes effect at the end of the frame
  release,               // clear the kinematic flag of the step's object's body
  slotRelease,           // slot: the same for the slot's released body
  slotLeadLog,           // slot: its leading log line, if any
  slotTrailLog,          // slot: its trailing log line, if any
  slotImageOn,           // slot: switch its rope image on
  slotShorten,           // slot: shorten the first spring joint of another body (see TargetSlot)
  slotJoint,             // slot: add its rope joint and keep it in the slot's joint reference
  slotTask,              // slot: start its stiffening task, if any
};

struct Step {
  Op op;
  Obj obj = Obj::none;
};
using Routine = std::vector<Step>;

// Where the rope joint is fastened: a point in the joint holder's space (anchor), in the
// connected body's space (connected anchor), or neither.
enum class Fastening : uint8_t { none, anchor, connectedAnchor };

struct RopeSettings {
  float distance = 3;
  float dampingRatio = 5;
  float frequency = 1;
  Fastening fastening = Fastening::anchor;
  Vec2 point{0, 0.3f};
  // False for the one rope that leaves automatic distance as a new joint has it.
  bool autoDistanceOff = true;
};

// A timed task that turns a freshly laid soft rope into a stiff one: after the wait, distance
// as given, damping ratio and frequency 0.
struct Stiffening {
  enum class Joint : uint8_t {
    holderFirst,  // the first spring joint the slot's holder carries, kept as the slot's joint
    slotJoint,    // whatever the slot's joint reference names when the wait ends
  };
  float wait = 1;
  float distance = 2;
  Joint joint = Joint::holderFirst;
};

// One target of a handle and the rope a release near it lays.
struct TargetSlot {
  int target = 0;  // the attach-test collider: 0 is `target`, k is `target`k
  int joint = 1;   // the joint reference: k is `springJoint`k
  Obj holder = Obj::pointB;     // carries the rope joint
  Obj connected = Obj::pointA;  // the joint's connected body
  Obj released = Obj::pointB;   // handed over to physics by slotRelease
  Obj image = Obj::line1;       // the rope image
  RopeSettings rope;
  std::string_view leadLog;
  std::string_view trailLog;
  std::optional<Stiffening> stiffening;
  // slotShorten: the first spring joint of this body, if it has one, gets this distance.
  Obj shortenFirstJointOf = Obj::none;
  float shortenTo = 1;
  // Roping this slot runs these steps instead of the member's `attach` (a member whose slots
  // are not all roped alike); empty runs the member's.
  Routine attach;
  // The connected body goes over to physics right as the joint is connected to it.
  bool freeConnected = false;
};

// How the per-frame routine notices a release, besides the engine's release notification.
enum class ReleaseCheck : uint8_t {
  byPlatform,  // editor: button released this frame; the three phones: first touch ended
  none,        // only the engine's release notification
};

struct HandleProfile {
  std::string_view name;  // the type name scenes use
  // In declared order, as the member's scenes spell them (handle_fields.hpp says what each
  // spelling stands for).
  std::vector<std::string_view> fields;

  float maxStretch = 4;
  Vec3 initialPosition{0, -2.2f, -3};
  // The body whose x and y become the return position at every release (at depth -3), taken
  // before the handle moves; none keeps initialPosition as constructed.
  Obj returnFrom = Obj::pointB;
  float dragDepth = -3;
  Obj previewEnd = Obj::ropeEnd;
  bool previewMaterial = true;
  bool logPreviewPosition = false;

  PauseFlag pause = PauseFlag::button;  // the flag whose setting stops the per-frame routine
  ReleaseCheck releaseCheck = ReleaseCheck::byPlatform;

  Routine create;  // after the spring and the anchor are found
  Routine start;   // before the first frame, roping `startRope` when there is one
  Routine press;
  Routine dragMe;
  Routine attach;  // a slot qualified; runs with that slot
  Routine miss;    // no slot qualified
  Routine afterRelease;

  std::vector<TargetSlot> slots;  // tested in order
  // A slot qualifies only while its joint reference is empty; one release ropes the first
  // slot that qualifies.
  bool latched = true;
  std::optional<TargetSlot> startRope;
};

}  // namespace rw::game
