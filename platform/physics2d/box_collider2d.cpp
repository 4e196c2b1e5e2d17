/*
 * Turns a size and an edge radius into the Box2D polygon that the base class builds; the setters
 * end in shapeChanged(), which refreshes a live fixture.
 */
#include "platform/physics2d/box_collider2d.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/physics2d/world2d.hpp"

namespace rw {

namespace {
// A flat box would have no area, which Box2D's mass computation divides by.
constexpr float kMinHalfExtent = 0.5f * b2_linearSlop;
}  // namespace

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::setEdgeRadius(float radius) {
  edgeRadius_ = radius;
  shapeChanged();
}

void BoxCollider2D::describeShape(ShapeSpec& out, Vec2 scale) const {
  out.isCircle = false;
  // With size (2, 1) and scale (-3, 1) the half extents are 3 and 0.5; fabs keeps a mirrored
  // object from giving a negative one.
  float hx = std::max(std::fabs(size_.x * scale.x) * 0.5f, kMinHalfExtent);
  float hy = std::max(std::fabs(size_.y * scale.y) * 0.5f, kMinHalfExtent);
  out.polygon.SetAsBox(hx, hy, toB2(scaledBy(offset, scale)), 0);
  // An edge radius of 0.1 at that scale becomes 0.3, by the larger factor.
  float rounding = std::max(edgeRadius_, 0.0f) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  out.polygon.m_radius = std::max(rounding, b2_polygonRadius);
}

void BoxCollider2D::dumpState(nlohmann::json& out) const {
  Collider2D::dumpState(out);
  out["size"] = {size_.x, size_.y};
  out["edgeRadius"] = edgeRadius_;
}

}  // namespace rw
