#pragma once
// Base of the 2D colliders (circle, box, polygon). A collider on an object without a Body2D is
// static. Trigger colliders are sensors: they report entries instead of colliding.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rw {

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset{};
};

}  // namespace rw
