#pragma once
// The player character's own contacts (`PlayerAc` and its family): what happens when a trigger
// touches the character, which is the object tagged "Player".
//
// - "Fuel": the happy animation (the animator's bool "happy") and, for most members, a sound
//   object (only while sound is on). Members with a running timer keep "happy" on until the
//   timer, raised to 3 by each pickup, falls below 2: about a second after the last pickup.
// - "Slider": the character becomes a child of `slider` and rides on it. Any other tag,
//   "Fuel" included, takes it off again (its parent is cleared, its world place kept).
// - "Die" (members that hold ropes): after the slider rule, each of the seven rope images
//   line2 .. line8 is switched off and the spring joint of its holder pointC .. pointI removed,
//   in pairs, so every rope lets go at once. A holder without a joint is freed of nothing.
//
// `anim` is the character's own animator, fetched before the first frame.
#include <array>
#include <cstddef>

#include "game/actors/player_profile.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {
class Animator;
}

namespace rw::game {

class PlayerContacts : public Behaviour {
 public:
  static constexpr size_t kRopes = 7;
  static constexpr float kHappyTime = 3;    // the timer after a pickup
  static constexpr float kHappyBelow = 2;   // "happy" goes off once the timer falls below this

  explicit PlayerContacts(const PlayerProfile& profile) : counttime(profile.counttime), profile_(&profile) {}

  bool animb = true;  // the happy timer is idle
  Ref<GameObject> slider;
  TemplateRef sound;
  Ref<Animator> anim;
  float counttime;
  std::array<Ref<GameObject>, kRopes> lines;    // line2 .. line8
  std::array<Ref<GameObject>, kRopes> holders;  // pointC .. pointI

  void start() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;

 private:
  void touchFuel();
  void followSlider(const GameObject& touched);
  void dropRopes();
  const PlayerProfile* profile_;
};

}  // namespace rw::game
