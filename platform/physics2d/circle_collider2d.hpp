#pragma once
// A circle collider. Scene fields: "radius" (default 0.5) and those of Collider2D. The radius
// scales with the larger of the object's x and y scale.
#include "platform/physics2d/collider2d.hpp"

namespace rw {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  // Takes effect at once, contacts included; negative values count as 0.
  void setRadius(float radius);

  void dumpState(nlohmann::json& out) const override;

 protected:
  void describeShape(ShapeSpec& out, Vec2 scale) const override;

 private:
  friend struct Physics2DTypes;
  float radius_ = 0.5f;
};

}  // namespace rw
