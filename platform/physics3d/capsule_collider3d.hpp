#pragma once
// A capsule collider: every point within `radius` of a segment along one local axis.
//
// Scene fields: "radius" (default 0.5), "height" (default 2: the total length from tip to tip,
// caps included), "direction" (the local axis of the segment: 0 = x, 1 = y, 2 = z; default 1),
// plus "isTrigger" and "center". The height scales with the object's scale along the axis, the
// radius with the larger of its scales across it. A height below twice the radius is a sphere.
#include "platform/physics3d/collider3d.hpp"

namespace rw {

class CapsuleCollider3D : public Collider3D {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;

  // The two ends of the segment and the scaled radius, in world space.
  struct Segment {
    Vec3 a, b;
    float radius = 0;
  };
  Segment worldSegment() const;

  CoreShape worldShape() const override;
  std::optional<float> rayDistance(Vec3 origin, Vec3 unitDirection) const override;
  void dumpState(nlohmann::json& out) const override;
};

}  // namespace rw
