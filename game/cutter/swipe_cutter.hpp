#pragma once
// The swipe cutter: follows the pointer (or the first touch) at depth -1.8 while it is pressed,
// with a motion trail, and cuts the ropes its 3D trigger touches while pressed: hides the rope
// image, removes the rope joint (the first spring joint) from each listed joint holder, and
// plays the cut clip on its own audio source.
//
// One class serves every member of the family (RopeCutting, RopeCutter, RopeCutter1,
// RopeCutter10, RopeCutter2); the member's row (cutter_profile.hpp) names its scene fields,
// pause flag, debug lines and rope tags.
//
// Needs on its object: an AudioSource and a Trail (required wiring: a missing one fails where
// it is used), and a 3D trigger collider that meets the rope colliders.
#include <array>
#include <vector>

#include "game/cutter/cutter_profile.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rw {
class AudioSource;
class Trail;
}  // namespace rw

namespace rw::game {

class SwipeCutter : public Behaviour {
 public:
  static constexpr float kDepth = -1.8f;
  // A press draws no trail until it is this far past the last frame without a press, so a new
  // press never streaks from where the last one ended.
  static constexpr float kTrailDelay = 0.05f;

  explicit SwipeCutter(const CutterProfile& profile);

  // Scene fields (each member registers the ones its row names).
  bool useTouch = false;  // follow the first touch instead of the pointer
  AudioClipPtr cutSound;
  Ref<GameObject> cutFX;  // not read
  bool limitCutCount = false;
  int maxCutCount = 5;    // cutCount + 1 before the first frame unless limitCutCount; only logged
  bool limitCutPerObject = false;  // not read
  int maxCutPerObject = 2;         // not read
  bool newMatPerChunk = true;      // not read
  std::array<Ref<GameObject>, kRopeImages> lines;  // rope images: `line`k at k - 1
  std::array<Ref<GameObject>, kHolders> holders;   // joint holders, by Holder letter
  Ref<GameObject> swipehand;                       // the swipe hint (RopeCutter)
  std::vector<Ref<GameObject>> _lines;   // RopeCutting: not read
  std::vector<Ref<GameObject>> _points;  // RopeCutting: the joint holders every cut frees

  // Run-time state, visible in dumps.
  bool cutting = false;      // pressed this frame (kept through a pause); a contact needs a press
  bool cut = true;           // set by every cut; not read
  int cutCount = 0;          // never changed
  float lastCutTime = 0;     // never written or read
  float trailRendTime = 0;   // the trail's authored time, restored when the trail shows again
  float dragEndTime = 0;     // time since start of the last frame without a press

  void start() override;
  void update() override;
  void fixedUpdate() override;
  // Cuts while pressed. A contact is tested on the motion since the last physics step, which
  // may come a frame after the release: motion made while pressed still cuts then.
  void onTriggerEnter3D(Collider3D& other) override;

 private:
  bool paused() const;
  bool pressed() const;
  Vec3 pointerOnScreen() const;
  const RopeCut* ropeFor(const GameObject& touched) const;
  void cutRope(const RopeCut& rope, GameObject& touched);
  void freeHolder(const Ref<GameObject>& holder);
  void playCutSound();

  const CutterProfile* profile_;
  bool pressedSinceStep_ = false;  // a frame since the last physics step was pressed
  bool swipedInStep_ = false;      // the motion this physics step tests was made while pressed
  Ref<AudioSource> audioSrc;
  Ref<Trail> trailRend;
};

}  // namespace rw::game
