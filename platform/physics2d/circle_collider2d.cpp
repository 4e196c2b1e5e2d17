/*
 * Describes a circle, placed by the scaled offset, for the base class to build or refresh.
 */
#include "platform/physics2d/circle_collider2d.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/physics2d/world2d.hpp"

namespace rw {

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CircleCollider2D::describeShape(ShapeSpec& out, Vec2 scale) const {
  out.isCircle = true;
  // Radius 0.5 at scale (-2, 1) gives 1: a circle cannot stretch, so one factor serves both axes.
  out.circle.m_radius = std::max(radius_, 0.0f) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  out.circle.m_p = toB2(scaledBy(offset, scale));
}

void CircleCollider2D::dumpState(nlohmann::json& out) const {
  Collider2D::dumpState(out);
  out["radius"] = radius_;
}

}  // namespace rw
