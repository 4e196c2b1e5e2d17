#pragma once
// A convex polygon collider. Scene field "points": [[x, y], ...], 3 to 8 points of a convex
// outline in the object's local space, either winding (default: the unit square). Anything
// else (concave, self-crossing, repeated or collinear points) is refused when the scene loads;
// split a concave outline into several PolygonCollider2D components.
#include <string>
#include <vector>

#include "platform/physics2d/collider2d.hpp"

namespace rw {

struct ConvexOutline {
  static constexpr size_t kMaxPoints = 8;  // Box2D's limit
  std::vector<Vec2> points;

  // Empty when the points outline a convex polygon of 3 to 8 distinct points; otherwise what is
  // wrong with them, in words a level author can act on.
  static std::string problem(const std::vector<Vec2>& points);
};

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return outline_.points; }
  // Throws std::invalid_argument (with ConvexOutline::problem's message) for a bad outline.
  void setPoints(std::vector<Vec2> points);

 protected:
  void describeShape(ShapeSpec& out, Vec2 scale) const override;

 private:
  friend struct Physics2DTypes;
  ConvexOutline outline_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace rw
