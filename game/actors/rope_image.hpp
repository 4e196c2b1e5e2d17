#pragma once
// The rope image (`Line`, `Line2`): a straight rope drawn between two objects, with a 3D
// capsule trigger along it for the swipe cutter to touch.
//
// Before the first frame it adds its line strip (width 0.2, two points, sorting layer
// "Foreground", order 1, material `ropeMat`) and its capsule (radius 0.3, along the local z
// axis, trigger) to its own object. Every frame while both ends exist it redraws the line
// from end 1 to end 2, sits at their midpoint turned so that its local z axis points at
// end 1, and stretches the capsule over the distance between them. Once an end is destroyed
// it keeps its last drawing and collider.
#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/material.hpp"

namespace rw {
class LineStrip;
class CapsuleCollider3D;
}  // namespace rw

namespace rw::game {

class RopeImage : public Behaviour {
 public:
  static constexpr float kWidth = 0.2f;
  static constexpr float kColliderRadius = 0.3f;

  Ref<GameObject> gameObject1;
  Ref<GameObject> gameObject2;
  Material ropeMat = Material::rope();  // an unset material keeps the default rope look
  Ref<LineStrip> line;          // added before the first frame
  Ref<CapsuleCollider3D> box;   // added before the first frame
  float LineWidth = 0;          // not read: the width is fixed

  void start() override;
  void update() override;
};

}  // namespace rw::game
