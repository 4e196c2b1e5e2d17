#pragma once
// The fuel pickups. Both sit on trigger objects; the player character is the object tagged
// "Player".
#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/field_codec.hpp"

namespace rw::game {

// A pickup (tagged "Fuel", so the character's own contacts react too). The player's first
// touch adds `_scorePoint` to the level's points and `_fuelPoint` to its fuel, spawns the
// pickup effect `collectfuel` (always) and the sound object `sound` (while sound is on) at the
// pickup's place, and removes the pickup.
class FuelTrigger : public Behaviour {
 public:
  TemplateRef collectfuel;
  TemplateRef sound;
  int _scorePoint = 0;
  int _fuelPoint = 0;

  void onTriggerEnter2D(Collider2D& other) override;
};

// A pickup hanging from `pointA` (its own Body2D authored kinematic). Once `pointA`'s body has
// been handed to physics, a collider tagged "tag" entering it lets the pickup fall; once it
// falls, the player's touch writes "tag1" to the debug log and removes it. It counts nothing
// itself, and cannot be taken while it still hangs.
class fuelll : public Behaviour {
 public:
  float delay = 1;  // not read
  Ref<GameObject> pointA;

  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace rw::game
