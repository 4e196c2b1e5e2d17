// The physics world as Box2D holds it, for the author's overlay (F2).
#include "platform/physics2d/world2d.hpp"

namespace rw {
namespace {

// Box2D keeps shape points in the body's own space, so each one goes through the body's pose to
// reach the world. The pose has no scale, which is why a circle's radius is copied as it is. A
// shape type without a case keeps an empty outline and radius 0.
Physics2D::DebugShape shapeOf(const b2Fixture& fixture) {
  Physics2D::DebugShape out;
  const b2Body& body = *fixture.GetBody();
  const b2Transform& pose = body.GetTransform();
  out.trigger = fixture.IsSensor();
  out.moving = body.GetType() != b2_staticBody;
  const b2Shape& shape = *fixture.GetShape();
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& circle = static_cast<const b2CircleShape&>(shape);
      out.centre = fromB2(b2Mul(pose, circle.m_p));
      out.radius = circle.m_radius;
      break;
    }
    case b2Shape::e_polygon: {
      const auto& polygon = static_cast<const b2PolygonShape&>(shape);
      for (int i = 0; i < polygon.m_count; ++i) out.outline.push_back(fromB2(b2Mul(pose, polygon.m_vertices[i])));
      break;
    }
    case b2Shape::e_edge: {
      const auto& edge = static_cast<const b2EdgeShape&>(shape);
      out.outline = {fromB2(b2Mul(pose, edge.m_vertex1)), fromB2(b2Mul(pose, edge.m_vertex2))};
      break;
    }
    // The points are joined in order and the outline is not closed here; Box2D itself repeats the
    // first vertex at the end when a chain is made as a loop.
    case b2Shape::e_chain: {
      const auto& chain = static_cast<const b2ChainShape&>(shape);
      for (int i = 0; i < chain.m_count; ++i) out.outline.push_back(fromB2(b2Mul(pose, chain.m_vertices[i])));
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace

// Appends to both vectors without clearing them, so a caller that reuses them must empty them
// first.
void Physics2D::debugShapes(std::vector<DebugShape>& shapes, std::vector<DebugJoint>& joints) const {
  b2World& world = const_cast<b2World&>(impl_->world);
  for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) shapes.push_back(shapeOf(*f));
  }
  for (b2Joint* joint = world.GetJointList(); joint; joint = joint->GetNext()) {
    DebugJoint j{fromB2(joint->GetAnchorA()), fromB2(joint->GetAnchorB()), 0};
    // The type check is what makes the downcast valid; a joint of another kind keeps length 0.
    if (joint->GetType() == e_distanceJoint) j.length = static_cast<b2DistanceJoint*>(joint)->GetLength();
    joints.push_back(j);
  }
}

}  // namespace rw
