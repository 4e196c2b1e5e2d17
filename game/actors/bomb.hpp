#pragma once
// A bomb the player sets off by tapping it (`bomb`, `bomb12`, `bomb13`; the row of each member
// is in bomb_profile.hpp).
//
// The tap is found by the bomb itself every frame: a press that begins this frame (the primary
// button in the desktop editor, the first touch on the phones) casts a ray from the camera, and
// when the first 3D collider it hits belongs to an object named as the member's tap target
// ("colider" or "colider1"), the bomb goes off. The test is by name, so every bomb listening to
// that name goes off with it. The ray passes through the swipe cutter's blade: it stays where
// the last swipe ended, and a tap there is a tap on what lies behind it.
//
// Going off spawns the explosion effect (always) and the sound object (while sound is on) at
// the bomb. From then on the blast circle, the bomb's own trigger CircleCollider2D, grows by
// `explosion_rate` every physics step; every body whose collider newly enters it is pushed away
// from the bomb's centre by a force of 150 times its offset. Once the radius has reached
// `explosion_maxsize`, the next step removes the bomb's parent (the bomb with it) and `bomb1`.
#include "game/actors/bomb_profile.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/loop/engine.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {
class CircleCollider2D;
}

namespace rw::game {

class Bomb : public Behaviour {
 public:
  static constexpr float kPush = 150;  // force per world unit of offset from the centre

  explicit Bomb(const BombProfile& profile);

  bool bombexp = false;  // bomb12, bomb13: not read
  float explosion_delay = 2;  // lowered by the frame time on every accepted press; not read
  float explosion_rate = 1;   // growth of the blast radius per physics step
  float explosion_maxsize = 10;
  float explosion_speed = 1;  // not read
  float current_radius = 0;
  TemplateRef bombeffect;
  TemplateRef sound;
  RuntimePlatform platform = RuntimePlatform::Editor;  // the one it was made on: which input sets it off
  Ref<GameObject> bomb1;     // removed with the bomb
  bool explosion = false;    // going off
  Ref<CircleCollider2D> explosion_radius;

  // Sets the bomb off (the member's pause flag permitting).
  void OnMouseDown1();

  void onAdded() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(Collider2D& other) override;

 private:
  bool paused() const;
  bool tappedThisFrame() const;
  void removeWithParent();
  const BombProfile* profile_;
};

}  // namespace rw::game
