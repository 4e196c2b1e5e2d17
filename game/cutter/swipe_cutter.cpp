#include "game/cutter/swipe_cutter.hpp"

#include <string>

#include "game/state/game_state.hpp"
#include "game/state/pause_flags.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/physics3d/collider3d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/trail.hpp"

namespace rw::game {

SwipeCutter::SwipeCutter(const CutterProfile& profile) : profile_(&profile) {}

void SwipeCutter::start() {
  audioSrc = gameObject().getComponent<AudioSource>();
  trailRend = gameObject().getComponent<Trail>();
  trailRendTime = trailRend->time();
  if (!limitCutCount) maxCutCount = cutCount + 1;
}

bool SwipeCutter::paused() const { return isPaused(engine().scene(), profile_->pause); }

bool SwipeCutter::pressed() const {
  const Input& input = engine().input();
  return useTouch ? input.touchCount() > 0 : input.buttonHeld();
}

Vec3 SwipeCutter::pointerOnScreen() const {
  const Input& input = engine().input();
  if (useTouch) return Vec3(input.touch(0).position, 0);
  return input.mousePosition();
}

void SwipeCutter::update() {
  // A pause freezes everything, the trail and `cutting` included.
  if (paused()) return;
  double now = engine().time().time();
  if (!pressed()) {
    cutting = false;
    trailRend->setTime(0);
    dragEndTime = static_cast<float>(now);
    return;
  }
  bool pressBegins = !cutting;
  cutting = true;
  pressedSinceStep_ = true;
  Vec3 world = engine().camera().screenToWorld(pointerOnScreen());
  transform().setPosition({world.x, world.y, kDepth});
  // Going to where a new press begins is a jump, not a swipe: it must not cut the ropes
  // between there and where the last press ended.
  if (pressBegins)
    if (Collider3D* blade = gameObject().getComponent<Collider3D>()) blade->restartSweep();
  if (now > dragEndTime + kTrailDelay) trailRend->setTime(trailRendTime);
}

// Runs just before each physics step, whose trigger test covers the motion of the frames since
// the previous step.
void SwipeCutter::fixedUpdate() {
  swipedInStep_ = pressedSinceStep_ || cutting;
  pressedSinceStep_ = false;
}

void SwipeCutter::onTriggerEnter3D(Collider3D& other) {
  if (!profile_->contactLine.empty()) log::debugLine(std::string(profile_->contactLine));
  if (!cutting && !swipedInStep_) return;
  GameObject& touched = other.gameObject();
  if (const RopeCut* rope = ropeFor(touched)) cutRope(*rope, touched);
}

const RopeCut* SwipeCutter::ropeFor(const GameObject& touched) const {
  for (const RopeCut& rope : profile_->ropes)
    if (touched.compareTag(rope.tag)) return &rope;
  return nullptr;
}

void SwipeCutter::cutRope(const RopeCut& rope, GameObject& touched) {
  if (profile_->hidesSwipeHint) swipehand->setActive(false);
  cut = true;
  if (rope.line == RopeCut::kTouchedRope)
    touched.setActive(false);
  else
    lines.at(rope.line)->setActive(false);
  for (int holder : rope.holders) {
    if (holder == RopeCut::kEveryHolder)
      for (const Ref<GameObject>& h : _points) freeHolder(h);
    else
      freeHolder(holders.at(holder));
  }
  if (rope.logsMaxCutCount) log::debugLine(std::to_string(maxCutCount));
  playCutSound();
}

// Removes the holder's first spring joint; a holder without one is freed of nothing. The
// removal is applied at the end of the frame, but the joint stops counting as the first one
// at once, so a second cut in the same frame takes the next joint.
void SwipeCutter::freeHolder(const Ref<GameObject>& holder) {
  if (SpringJoint2D* joint = holder->getComponent<SpringJoint2D>()) holder->removeComponent(joint);
}

void SwipeCutter::playCutSound() {
  audioSrc->setClip(cutSound);
  if (!profile_->honoursMute || maincode::score == 0) audioSrc->play();
}

}  // namespace rw::game
