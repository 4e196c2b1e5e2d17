#pragma once
// A box collider, turned with its object. Scene fields: "size" [x, y, z] (default [1, 1, 1],
// scaled by the object's scale on each axis), plus "isTrigger" and "center".
#include "platform/physics3d/collider3d.hpp"

namespace rw {

class BoxCollider3D : public Collider3D {
 public:
  Vec3 size{1, 1, 1};

  Vec3 worldCenter() const;
  Vec3 worldHalfExtents() const;

  CoreShape worldShape() const override;
  std::optional<float> rayDistance(Vec3 origin, Vec3 unitDirection) const override;
  void dumpState(nlohmann::json& out) const override;
};

}  // namespace rw
