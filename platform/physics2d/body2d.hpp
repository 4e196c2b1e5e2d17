#pragma once
// A rigid 2D body: its object moves under physics. The colliders of the same object (only
// those: colliders on children keep their own static bodies) give it its shape.
//
// Scene fields: "kinematic", "velocity", "mass", "gravityScale", "angularDamping",
// "linearDamping", "fixedRotation". They set up the body when it is created; at run time use
// the setters, which act on the live body at once. A body that is switched off (its object or
// the component) leaves the simulation with its colliders and joints and comes back where its
// transform is, with the velocity it had.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rw {

class Body2D : public Component {
 public:
  // The body a scene must have given `object`. A missing one is a mistake of the scene:
  // SetupError names the object, and the engine logs it with the behaviour that asked and goes
  // on with the frame.
  static Body2D& of(const GameObject& object);

  enum class ForceMode {
    Force,    // newtons, acting through the next physics step
    Impulse,  // newton-seconds, a change of momentum at once
  };

  Body2D();
  ~Body2D() override;

  // Kinematic bodies ignore gravity and forces and move by their velocity. Becoming kinematic
  // stops the body (velocities zeroed) so that it stays where it is held; becoming dynamic hands
  // it back to gravity.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void setAngularVelocity(float degreesPerSecond);

  // Kilograms. The centre of mass and the rotational inertia come from the (non-trigger)
  // colliders' shapes and densities, scaled to this mass. A mass of 0 or less uses the
  // colliders' own mass (area × density) instead.
  float mass() const;
  void setMass(float kg);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float damping);
  float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float damping);
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool on);

  // At the centre of mass. Ignored by kinematic bodies.
  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);

  // World position of the body's origin (its object's x, y).
  Vec2 position() const;

  void onLive(bool live) override;
  void onDetach() override;
  // "kinematic", "velocity" [x, y], "mass", "gravityScale".
  void dumpState(nlohmann::json& out) const override;

  // Inside platform/physics2d/ only (defined in world2d.hpp).
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  friend struct Physics2DTypes;
  std::unique_ptr<Impl> impl_;
  bool kinematic_ = false;
  Vec2 velocity_{};  // the starting velocity, until the body exists
  float angularVelocity_ = 0;
  float mass_ = 1;
  float gravityScale_ = 1;
  float angularDamping_ = 0.05f;
  float linearDamping_ = 0;
  bool fixedRotation_ = false;
};

}  // namespace rw
