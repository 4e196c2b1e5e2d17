#pragma once
// Base of the 3D colliders (capsule, sphere, box) used by ray casts and 3D trigger entries.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rw {

class Collider3D : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{};
};

}  // namespace rw
