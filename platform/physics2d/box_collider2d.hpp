#pragma once
// An axis-aligned box collider in the object's frame (it turns with the object). Scene fields:
// "size" [w, h] (default [1, 1]), "edgeRadius" (default 0: rounds the corners, growing the box
// by that much on every side) and those of Collider2D.
#include "platform/physics2d/collider2d.hpp"

namespace rw {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float radius);

  void dumpState(nlohmann::json& out) const override;

 protected:
  void describeShape(ShapeSpec& out, Vec2 scale) const override;

 private:
  friend struct Physics2DTypes;
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace rw
