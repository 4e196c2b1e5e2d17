#pragma once
// A conveyor: carries its own object along one axis every frame and wraps it around, so a
// platform or a crate rides past again and again (`movement` and its family; each member's row
// is in conveyor_profile.hpp). Reads no pause flag: with the time scale at 0 it stands still,
// because it moves by the frame time.
#include "game/actors/conveyor_profile.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rw::game {

class Conveyor : public Behaviour {
 public:
  explicit Conveyor(const ConveyorProfile& profile) : profile_(&profile) {}

  float speed = 0.05f;         // world units per second
  Ref<GameObject> stillcon;    // movement: the object whose rope is let go past x 4.5
  Ref<GameObject> line;        // movement: that rope's image, switched off with it
  Vec3 temp{};                 // the position read at the start of this frame

  void update() override;

 private:
  // Lets go of `stillcon`'s rope once both it and this object hang on a spring joint.
  void releaseRope();
  const ConveyorProfile* profile_;
};

}  // namespace rw::game
