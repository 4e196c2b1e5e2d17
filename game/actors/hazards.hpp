#pragma once
// The level's trigger objects that react to the player character (the object tagged
// "Player"): the deadly zone, the support that gives way, and the props that fall once touched.
// Every other tag passes through them unnoticed.
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/field_codec.hpp"

namespace rw::game {

// The deadly zone: the player entering it ends the attempt. Its sound object is spawned (while
// sound is on), then the colour fade in `myColor` with damping 2 takes the game to `scene`. The
// zone stays: every new entry starts another fade.
class DEAD : public Behaviour {
 public:
  static constexpr float kFadeDamp = 2;

  std::string scene;
  Color myColor = Color::black();
  TemplateRef sound;

  void onTriggerEnter2D(Collider2D& other) override;
};

// A support that gives way: the first touch of the player writes "testing" to the debug log,
// hands `pointA`'s body to physics (it falls or swings) and removes the support's own object.
class base1 : public Behaviour {
 public:
  Ref<GameObject> pointA;  // an object with a Body2D

  void onTriggerEnter2D(Collider2D& other) override;
};

// `car` and `wood`: a prop held still (its own Body2D authored kinematic) that the player's
// touch hands to physics.
class FallsWhenTouched : public Behaviour {
 public:
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace rw::game
