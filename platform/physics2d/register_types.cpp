/*
 * Tells the type registry which scene field names belong to which members of the physics
 * components. Each entry pairs a string with a member pointer, so values go straight into the
 * members and the setters' checks and live updates do not run. The fields that all colliders share
 * are added by one helper, and numeric limits are attached by field name after the fields
 * themselves.
 */
#include "platform/physics2d/register_types.hpp"

#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/outline_codec.hpp"
#include "platform/physics2d/polygon_collider2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/core/field_range.hpp"
#include "platform/core/type_builder.hpp"

namespace rw {

// Friend of the physics components: their scene fields are private so that code changes them
// through the setters, which reach the live Box2D objects.
struct Physics2DTypes {
  // Called once per collider type so that the shared names stay identical. The casts turn pointers
  // to Collider2D members into pointers to members of T, the type being built.
  template <class T>
  static void colliderFields(TypeBuilder<T> type) {
    type.field("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger))
        .field("offset", static_cast<Vec2 T::*>(&Collider2D::offset))
        .field("friction", static_cast<float T::*>(&Collider2D::friction_))
        .field("bounciness", static_cast<float T::*>(&Collider2D::bounciness_))
        .field("density", static_cast<float T::*>(&Collider2D::density_))
        .field("surfaceSpeed", static_cast<float T::*>(&Collider2D::surfaceSpeed_));
    limitField(type.info(), "surfaceSpeed", ranges::kSurfaceSpeed);
  }

  static void add() {
    auto& registry = TypeRegistry::instance();
    auto body = registry.add<Body2D>("Body2D")
                    .field("kinematic", &Body2D::kinematic_)
                    .field("velocity", &Body2D::velocity_)
                    .field("mass", &Body2D::mass_)
                    .field("gravityScale", &Body2D::gravityScale_)
                    .field("angularDamping", &Body2D::angularDamping_)
                    .field("linearDamping", &Body2D::linearDamping_)
                    .field("fixedRotation", &Body2D::fixedRotation_);
    // Limits refer to a field by its string, so renaming a field means changing both places. The
    // other body fields get no limit here.
    limitField(body.info(), "mass", ranges::kMass);
    limitField(body.info(), "gravityScale", ranges::kGravityScale);

    auto circle = registry.add<CircleCollider2D>("CircleCollider2D").field("radius", &CircleCollider2D::radius_);
    limitField(circle.info(), "radius", ranges::kExtent);  // a blast circle starts at 0
    colliderFields(circle);
    auto box = registry.add<BoxCollider2D>("BoxCollider2D")
                   .field("size", &BoxCollider2D::size_)
                   .field("edgeRadius", &BoxCollider2D::edgeRadius_);
    limitField(box.info(), "size", ranges::kSize);
    limitField(box.info(), "edgeRadius", ranges::kExtent);
    colliderFields(box);
    // The member is a ConvexOutline rather than a plain vector, which selects the codec from
    // outline_codec.hpp. That codec repeats the convexity check that setPoints() would have made.
    colliderFields(registry.add<PolygonCollider2D>("PolygonCollider2D").field("points", &PolygonCollider2D::outline_));

    // A scene that gives only "distance" still gets a measured one, because autoDistance starts as
    // true and the build then overwrites the value. A frequency of 0 or below is not limited here;
    // the joint treats it as a rigid rod.
    registry.add<SpringJoint2D>("SpringJoint2D")
        .field("connectedBody", &SpringJoint2D::connectedBody_)
        .field("distance", &SpringJoint2D::distance_)
        .field("dampingRatio", &SpringJoint2D::dampingRatio_)
        .field("frequency", &SpringJoint2D::frequency_)
        .field("autoDistance", &SpringJoint2D::autoDistance_)
        .field("anchor", &SpringJoint2D::anchor_)
        .field("connectedAnchor", &SpringJoint2D::connectedAnchor_)
        .field("enableCollision", &SpringJoint2D::enableCollision_);
  }
};

void registerPhysics2DTypes() { Physics2DTypes::add(); }

}  // namespace rw
