#pragma once
// The 2D physics world (Box2D 2.4). Bodies, colliders and spring joints are components
// (body2d.hpp, collider2d.hpp, spring_joint2d.hpp) that register here when they go live.
#include <memory>

#include "platform/core/math.hpp"

namespace rw {

class Collider2D;

class Physics2D {
 public:
  Physics2D();
  ~Physics2D();

  // One fixed step: bodies whose transforms were moved by code teleport first, Box2D steps
  // (velocity 8, position 3 iterations), dynamic bodies write their pose back, then trigger
  // entries are reported to the behaviours of both objects.
  void step(float dt);

  // The topmost collider (highest sorting, then nearest) containing the world point.
  Collider2D* pick(Vec2 world) const;

  Vec2 gravity() const;
  void setGravity(Vec2 g);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rw
