#pragma once
// The few 3D queries the game needs: capsule, sphere and box colliders (collider3d.hpp), a ray
// cast that returns the first collider hit, and trigger entries between a moving trigger and
// other colliders, tested along the trigger's swept path between steps.
#include <limits>
#include <optional>

#include "platform/core/math.hpp"

namespace rw {

class Collider3D;

struct RaycastHit3D {
  Collider3D* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

class Physics3D {
 public:
  Physics3D();
  ~Physics3D();
  // Reports the trigger entries that happened since the last step.
  void step(float dt);
  std::optional<RaycastHit3D> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity()) const;
};

}  // namespace rw
