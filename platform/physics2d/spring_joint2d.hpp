#pragma once
// A spring joint: keeps the anchor of its object's Body2D at a distance from the anchor of a
// connected Body2D, or from a fixed world point when there is no connected body.
//
// Frequency 0 holds the distance rigidly (a rod: neither longer nor shorter); a frequency above
// 0 makes a spring of that frequency (Hz) and damping ratio around the distance.
//
// The physics joint is built at the first physics step after the component goes live, so a
// joint added by code can be set up with the setters in the same frame. After that, distance,
// frequency and damping ratio change the live joint at once; a new connected body, anchor or
// collision flag rebuilds it at the next step. Switching the component (or its object) off
// removes the physics joint, switching it on builds it again. When the connected body is
// destroyed the physics joint goes with it and is not rebuilt; the component stays.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics2d/body2d.hpp"

namespace rw {

class Body2D;

// What a new spring joint starts with, from a scene file or from addComponent alike: a joint
// that, when built, holds the distance its anchors have at that moment, as a light undamped
// spring of 1 Hz, between the two bodies' origins, without the two bodies colliding.
struct SpringJoint2DDefaults {
  static constexpr float distance = 0;         // replaced by the measured one while autoDistance
  static constexpr bool autoDistance = true;
  static constexpr float dampingRatio = 0;
  static constexpr float frequency = 1;        // Hz; 0 = rigid
  static constexpr Vec2 anchor{0, 0};          // own body's local space
  static constexpr Vec2 connectedAnchor{0, 0}; // connected body's local space (world point if none)
  static constexpr bool enableCollision = false;
  // How far a soft spring may stretch: without limit in practice, Box2D's own ceiling for lengths.
  static constexpr float maxSpringLength = 100000.0f;
};

class SpringJoint2D : public Component {
 public:
  using Defaults = SpringJoint2DDefaults;

  SpringJoint2D();
  ~SpringJoint2D() override;

  // The body at the other end; empty = fixed to the world point `connectedAnchor`.
  Body2D* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(Body2D* body);

  float distance() const { return distance_; }
  void setDistance(float distance);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float ratio);
  float frequency() const { return frequency_; }
  void setFrequency(float hertz);
  // When true, the distance is measured between the two anchors whenever the joint is built
  // (and at once when switched on for a live joint), replacing `distance`.
  bool autoDistance() const { return autoDistance_; }
  void setAutoDistance(bool on);
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 local);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 local);
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  // True while the physics joint exists.
  bool attached() const;
  // World distance between the two anchors now; 0 while not attached.
  float currentLength() const;

  void onLive(bool live) override;
  void onDetach() override;
  // "connectedBody" (path or null), "distance", "dampingRatio", "frequency", "autoDistance",
  // "anchor", "connectedAnchor".
  void dumpState(nlohmann::json& out) const override;

  // Inside platform/physics2d/ only (defined in world2d.hpp).
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  friend struct Physics2DTypes;
  // A change that needs a new physics joint.
  void rebuild();
  std::unique_ptr<Impl> impl_;
  Ref<Body2D> connectedBody_;
  float distance_ = Defaults::distance;
  float dampingRatio_ = Defaults::dampingRatio;
  float frequency_ = Defaults::frequency;
  bool autoDistance_ = Defaults::autoDistance;
  Vec2 anchor_ = Defaults::anchor;
  Vec2 connectedAnchor_ = Defaults::connectedAnchor;
  bool enableCollision_ = Defaults::enableCollision;
};

}  // namespace rw
