#pragma once
// Small behaviours of the engine sandbox scene: a rope drawn between two bodies, a marker that
// follows the pointer (it carries a trail), and a dropper that spawns crates from a button.
#include "platform/core/behaviour.hpp"
#include "platform/core/field_codec.hpp"

namespace rw::game {

// Keeps its object's line strip stretched between two objects.
class RopeBetween : public Behaviour {
 public:
  Ref<GameObject> from;
  Ref<GameObject> to;
  void update() override;
};

// Puts its object under the pointer while the primary button is held. Its trail is cleared
// while nothing is pressed, so a new press never streaks from where the last one ended.
class FollowPointer : public Behaviour {
 public:
  float depth = -1;
  void start() override;
  void update() override;

 private:
  float trailTime_ = 0;
  bool wasHeld_ = false;
};

// Drops a crate above the scene each time its operation is called.
class CrateDropper : public Behaviour {
 public:
  TemplateRef crate;
  float minX = -8, maxX = 8, height = 9;
  void Drop();

 private:
  int dropped_ = 0;
};

void registerSandboxTypes();

}  // namespace rw::game
