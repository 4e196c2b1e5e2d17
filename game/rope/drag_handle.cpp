/*
 * Runs a draggable rope handle as a small interpreter: the profile holds lists of steps, events
 * choose a list, and runStep turns each step into an action. While dragging, update moves the
 * handle and its preview line. A release looks for a nearby target slot and runs either an attach
 * or a miss routine. The drag flag, the stretch clamp and springJoints are shared between steps,
 * so the order of steps in a profile matters.
 */
#include "game/rope/drag_handle.hpp"

#include <string>

#include "game/rope/handle_drag.hpp"
#include "game/state/pause_flags.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_strip.hpp"

namespace rw::game {

// maxStretch and initialPosition are copied to give each handle its own values, while the profile
// itself is only pointed to and must outlive the handle.
DragHandle::DragHandle(const HandleProfile& profile)
    : maxStretch(profile.maxStretch),
      ropemat(Material::rope()),
      initialPosition(profile.initialPosition),
      profile_(&profile) {}

void DragHandle::onAdded() { platform = platformOf(services()); }

void DragHandle::onCreate() {
  // Comes before the create routine, whose steps may use spring and catapult.
  handle_drag::findSpring(gameObject(), spring, catapult);
  run(profile_->create);
}

void DragHandle::start() {
  // The start rope is passed as a slot, so the start routine can use the same slot steps as a
  // release.
  if (profile_->startRope)
    run(profile_->start, &*profile_->startRope);
  else
    run(profile_->start);
}

void DragHandle::onPointerDown() { run(profile_->press); }

void DragHandle::onPointerUp() { releaseRoutine(); }

void DragHandle::update() {
  // While paused the handle neither follows the pointer nor checks for a release, but onPointerUp
  // still gets through.
  if (paused()) return;
  if (drag) {
    DragMe();
    if (spring)
      LineRendererUpdate();
    else
      catapultLineBack->setVisible(false);
  }
  // Checked after the drag step, so the slot test sees the position the handle reached this frame.
  if (releaseNoticed()) releaseRoutine();
}

bool DragHandle::paused() const { return isPaused(engine().scene(), profile_->pause); }

bool DragHandle::releaseNoticed() const {
  return profile_->releaseCheck == ReleaseCheck::byPlatform && handle_drag::releaseNoticed(engine(), platform);
}

// Both the engine's release notification and the per-frame check may call this in one frame;
// the second call finds the handle no longer dragging.
void DragHandle::releaseRoutine() {
  // Nothing in this function clears drag itself. One of the routines run below has to contain
  // dragEnd, or the next call would go through the whole release again.
  if (!drag) return;
  // Read at the moment of release, since the object may have moved, and before the routines,
  // because returnHandle uses the result.
  if (profile_->returnFrom != Obj::none) {
    Vec3 at = object(profile_->returnFrom)->transform().position();
    initialPosition = {at.x, at.y, kRestDepth};
  }
  const TargetSlot* roped = nullptr;
  // The first slot in profile order wins. In a latched profile a slot that still has its joint is
  // passed over: if slots 0 and 1 are both in reach and 0 is roped, 1 is taken; if both are roped,
  // the miss routine runs.
  for (const TargetSlot& slot : profile_->slots) {
    if (!TestCollision(*targets[slot.target])) continue;
    if (profile_->latched && springJoints[slot.joint]) continue;
    roped = &slot;
    break;
  }
  // A slot's own attach list replaces the profile's and is not added to it. afterRelease then runs
  // in either case, without a slot.
  if (roped)
    run(roped->attach.empty() ? profile_->attach : roped->attach, roped);
  else
    run(profile_->miss);
  run(profile_->afterRelease);
}

void DragHandle::run(const Routine& routine, const TargetSlot* slot) {
  for (Step step : routine) runStep(step, slot);
}

// Registration has checked that slot steps come only where there is a slot (handle_fields.hpp).
void DragHandle::runStep(Step step, const TargetSlot* slot) {
  switch (step.op) {
    case Op::on: object(step.obj)->setActive(true); break;
    case Op::off: object(step.obj)->setActive(false); break;
    case Op::dragStart: drag = true; break;
    case Op::dragEnd: drag = false; break;
    case Op::springOn: spring->setEnabled(true); break;
    case Op::springOff: spring->setEnabled(false); break;
    case Op::previewSetup: LineRendererSetup(); break;
    // Must come before any follow step, which reads the clamp values prepared here.
    case Op::clampStart: LineRenderStart(); break;
    case Op::logStretch: log::debugLine(log::numberText(maxStretchSqr)); break;
    case Op::logAnchor: log::debugLine("Caps" + log::vectorText(catapult->transform().position())); break;
    case Op::follow: follow(); break;
    case Op::previewUpdate: LineRendererUpdate(); break;
    case Op::returnHandle: transform().setPosition(initialPosition); break;
    case Op::removePreview:
      // The preview may already be gone, so repeating this step does nothing.
      if (LineStrip* preview = catapultLineBack.get()) gameObject().removeComponent(preview);
      break;
    case Op::release: handOver(step.obj); break;
    case Op::slotRelease: handOver(slot->released); break;
    case Op::slotLeadLog:
      if (!slot->leadLog.empty()) log::debugLine(std::string(slot->leadLog));
      break;
    case Op::slotTrailLog:
      if (!slot->trailLog.empty()) log::debugLine(std::string(slot->trailLog));
      break;
    case Op::slotImageOn: object(slot->image)->setActive(true); break;
    case Op::slotShorten: shorten(*slot); break;
    case Op::slotJoint: layRope(*slot); break;
    case Op::slotTask:
      // The task holds a reference to the slot across its wait; the slot belongs to the profile,
      // which therefore must not change or go away meanwhile.
      if (slot->stiffening) startTask(stiffen(*slot));
      break;
  }
}

void DragHandle::DragMe() { run(profile_->dragMe); }

// Each call adds another LineStrip and catapultLineBack keeps only the newest, so pair this step
// with removePreview. It must also run before any preview update.
void DragHandle::LineRendererSetup() {
  LineStrip* preview = gameObject().addComponent<LineStrip>();
  catapultLineBack = preview;
  handle_drag::shapePreview(*preview, profile_->previewMaterial ? &ropemat : nullptr);
}

void DragHandle::LineRenderStart() { handle_drag::startClamp(rayToMouse, maxStretchSqr, *catapult, maxStretch); }

void DragHandle::LineRendererUpdate() {
  Vec3 handleAt = transform().position();
  catapultLineBack->setPosition(0, handleAt);
  catapultLineBack->setPosition(1, object(profile_->previewEnd)->transform().position());
  if (profile_->logPreviewPosition) log::debugLine(log::vectorText(handleAt));
}

bool DragHandle::TestCollision(const Collider2D& target) const { return handle_drag::near(target, transform()); }

void DragHandle::follow() {
  Vec2 p = handle_drag::clampedPointer(engine(), rayToMouse, *catapult, maxStretch, maxStretchSqr);
  transform().setPosition({p.x, p.y, profile_->dragDepth});
}

// Making the body non-kinematic lets forces and joints move it from here on.
void DragHandle::handOver(Obj body) { Body2D::of(*object(body)).setKinematic(false); }

void DragHandle::layRope(const TargetSlot& slot) {
  // The joint is stored under the slot's index, where the latched test and stiffen look it up. It
  // is laid before the connected body is freed, so that body is already held when it starts to
  // move.
  springJoints[slot.joint] = handle_drag::addRope(*object(slot.holder), Body2D::of(*object(slot.connected)), slot.rope);
  if (slot.freeConnected) handOver(slot.connected);
}

void DragHandle::shorten(const TargetSlot& slot) {
  if (slot.shortenFirstJointOf == Obj::none) return;
  // Only the first spring joint is changed; an object without one is left as it is.
  if (auto* joint = object(slot.shortenFirstJointOf)->getComponent<SpringJoint2D>()) joint->setDistance(slot.shortenTo);
}

// Reads the joint when the wait is over, so a rope cut during the wait is left alone and a
// rope laid again within it is the one stiffened.
Task DragHandle::stiffen(const TargetSlot& slot) {
  const Stiffening how = *slot.stiffening;
  co_await waitSeconds(how.wait);
  // holderFirst takes whichever spring joint is first on the holder now, which need not be the one
  // layRope stored; otherwise the stored one is used.
  SpringJoint2D* joint = how.joint == Stiffening::Joint::holderFirst
                             ? object(slot.holder)->getComponent<SpringJoint2D>()
                             : springJoints[slot.joint].get();
  if (!joint) co_return;
  // Keeps the slot's entry on the joint actually stiffened, so later latched tests follow that
  // one.
  springJoints[slot.joint] = joint;
  joint->setDistance(how.distance);
  joint->setDampingRatio(0);
  joint->setFrequency(0);
}

}  // namespace rw::game
