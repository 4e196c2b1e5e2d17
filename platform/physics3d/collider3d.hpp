#pragma once
// Base of the 3D colliders: capsule_collider3d.hpp, sphere_collider3d.hpp, box_collider3d.hpp.
//
// A 3D collider is a shape for ray casts and 3D trigger entries (physics3d.hpp); nothing moves
// it and it pushes nothing. It is placed by its object's world transform: position, rotation and
// lossy scale, with `center` in the object's local space. Fields are read afresh on every query,
// so a collider added at run time and sized in the same frame, or resized every frame, is
// always where its fields say.
//
// A collider takes part while it is live (enabled, on an object active in the hierarchy); a
// switched-off collider is neither hit by rays nor touched, and coming back counts as newly
// placed (no swept path from where it was).
//
// Scene fields common to every collider: "isTrigger" (default false), "center" (default
// [0, 0, 0]).
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics3d/swept_contact.hpp"

namespace rw {

class Collider3D : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{};

  // The shape in world space now.
  virtual CoreShape worldShape() const = 0;
  // Distance along a ray (unit direction) to the shape now; 0 from inside; nullopt on a miss.
  virtual std::optional<float> rayDistance(Vec3 origin, Vec3 unitDirection) const = 0;

  // Forgets where the collider was at the last physics step: its next swept path starts from
  // where it is now. Call it right after a jump that is not a motion, such as a cutter moving
  // to where a new press begins; moves after the call are swept as usual.
  void restartSweep();

  void onLive(bool live) override;
  void onDetach() override;
  // "isTrigger", "center", then the shape's own fields.
  void dumpState(nlohmann::json& out) const override;

 protected:
  // The object's world scale, each axis made positive.
  Vec3 worldScale() const;
};

}  // namespace rw
