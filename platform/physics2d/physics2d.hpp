#pragma once
// The 2D physics world (Box2D 2.4). Bodies, colliders and spring joints are components
// (body2d.hpp, collider2d.hpp and its shapes, spring_joint2d.hpp) that join the world when they
// go live and leave it when they are switched off or removed. Nothing here is created or
// destroyed inside a Box2D callback: trigger entries are collected during the step and reported
// after it.
#include <memory>
#include <vector>

#include "platform/core/math.hpp"

namespace rw {

class Collider2D;

class Physics2D {
 public:
  Physics2D();
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // One fixed step of `dt` seconds:
  //   1. bodies whose transform was moved by code since the last step teleport there (z angle
  //      only; velocities are kept); static colliders under a moving parent follow it;
  //   2. spring joints added, switched on or changed since the last step are built;
  //   3. Box2D steps (velocity 8, position 3 iterations);
  //   4. dynamic and kinematic bodies write their pose back to their transform (z position and
  //      x/y rotation kept);
  //   5. trigger entries of this step are reported: onTriggerEnter2D on the live behaviours of
  //      both objects, once per entry. Objects destroyed or switched off by an earlier report
  //      get nothing.
  void step(float dt);

  // The collider under a world point, triggers included: among overlapping colliders the one
  // nearest the camera (smallest world z), then the latest created. nullptr when none.
  Collider2D* pick(Vec2 world) const;

  // The world as the physics holds it, for the author's overlay: every shape in world
  // coordinates (a circle as its centre and radius, else its outline), and every built spring
  // joint's two world anchors and rest length.
  struct DebugShape {
    std::vector<Vec2> outline;
    Vec2 centre{};
    float radius = 0;
    bool trigger = false, moving = false;  // moving: on a dynamic or kinematic body
  };
  struct DebugJoint {
    Vec2 a{}, b{};
    float length = 0;
  };
  void debugShapes(std::vector<DebugShape>& shapes, std::vector<DebugJoint>& joints) const;

  // Default (0, -9.81).
  Vec2 gravity() const;
  void setGravity(Vec2 g);

  // Inside platform/physics2d/ only (defined in world2d.hpp).
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rw
