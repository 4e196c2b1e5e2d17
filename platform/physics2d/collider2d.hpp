#pragma once
// Base of the 2D colliders (circle_collider2d.hpp, box_collider2d.hpp, polygon_collider2d.hpp).
//
// A collider gives the Body2D of its own object its shape; on an object without a Body2D it is
// static. Shapes scale with the transform's lossy scale (x, y). Colliders of inactive objects
// and disabled colliders take no part in the world. Trigger colliders do not collide: bodies
// pass through them and each entry is reported to the behaviours of both objects
// (onTriggerEnter2D). A contact, and so a trigger entry, needs a dynamic body on one side.
//
// Scene fields common to every collider: "isTrigger", "offset", "friction", "bounciness",
// "density", "surfaceSpeed". They are read when the collider goes live; change a live collider through the
// setters, which update its shape in place (an ongoing overlap is not reported again).
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/bounds.hpp"

namespace rw {

class Body2D;
struct ShapeSpec;

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset{};  // shape centre in the object's local space (scaled with it)

  Collider2D();
  ~Collider2D() override;

  void setTrigger(bool on);
  void setOffset(Vec2 localOffset);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }  // restitution, 0 .. 1
  void setBounciness(float bounciness);
  float density() const { return density_; }  // kg per square unit
  void setDensity(float density);
  // A belt's surface: how fast the outline runs round the shape, clockwise for a positive
  // speed (a flat top runs to the right), in units per second. Friction carries what touches
  // it along; the shape itself stays where it is.
  float surfaceSpeed() const { return surfaceSpeed_; }
  void setSurfaceSpeed(float unitsPerSecond);

  // Whether the world point lies inside the shape, where the physics has it now.
  bool overlapPoint(Vec2 world) const;
  // World-space box around the shape (z: the object's depth, size 0); empty (zero size at the
  // object's position) while the collider takes no part in the world.
  Bounds bounds() const;
  // The Body2D this collider moves with, or nullptr when it is static.
  Body2D* attachedBody() const;
  // True while the shape is in the world (live and not degenerate).
  bool inWorld() const;
  // Increases with every collider made; pick prefers later ones among equals.
  uint64_t creationOrder() const { return creationOrder_; }

  void onLive(bool live) override;
  void onDetach() override;
  // "isTrigger", plus the shape's own keys.
  void dumpState(nlohmann::json& out) const override;

  // Inside platform/physics2d/ only (defined in world2d.hpp).
  struct Impl;
  Impl& impl() const { return *impl_; }

 protected:
  // Fills `out` with the shape in the object's local frame, scaled by `scale`.
  virtual void describeShape(ShapeSpec& out, Vec2 scale) const = 0;
  // Call after changing a field that describeShape reads.
  void shapeChanged();

 private:
  friend struct Physics2DTypes;
  std::unique_ptr<Impl> impl_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  float surfaceSpeed_ = 0;
  uint64_t creationOrder_;
};

}  // namespace rw
