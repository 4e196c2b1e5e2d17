#pragma once
// A sphere collider. Scene fields: "radius" (default 0.5), plus "isTrigger" and "center". The
// radius scales with the largest of the object's three scales.
#include "platform/physics3d/collider3d.hpp"

namespace rw {

class SphereCollider3D : public Collider3D {
 public:
  float radius = 0.5f;

  Vec3 worldCenter() const;
  float worldRadius() const;

  CoreShape worldShape() const override;
  std::optional<float> rayDistance(Vec3 origin, Vec3 unitDirection) const override;
  void dumpState(nlohmann::json& out) const override;
};

}  // namespace rw
