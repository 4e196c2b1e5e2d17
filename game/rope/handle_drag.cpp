/*
 * Carries out the press, drag and release mechanics of a handle on state its caller owns: the
 * references, the clamp ray and the squared stretch are passed in, and nothing is kept here
 * between calls. The order matters: findSpring supplies the anchor that startClamp measures from,
 * and startClamp must have set the ray's origin and the squared stretch before clampedPointer
 * reads them.
 */
#include "game/rope/handle_drag.hpp"

#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/render/material.hpp"

namespace rw::game::handle_drag {

// `spring` is assigned before the anchor is checked, so when this throws, `spring` is already set
// while `catapult` keeps its old value.
void findSpring(GameObject& handle, Ref<SpringJoint2D>& spring, Ref<GameObject>& catapult) {
  spring = handle.getComponent<SpringJoint2D>();
  Body2D* anchor = spring->connectedBody();
  if (!anchor) throw EmptyRefError("the handle's spring joint has no connected body (the handle anchor)");
  catapult = &anchor->gameObject();
}

void shapePreview(LineStrip& preview, const Material* material) {
  preview.setWidth(kPreviewWidth, kPreviewWidth);
  if (material) preview.setMaterial(*material);
  preview.setPositionCount(2);
}

// The direction stays zero until clampedPointer first clamps, so the ray names no useful point
// before that.
void startClamp(Ray3& rayToMouse, float& maxStretchSqr, const GameObject& anchor, float maxStretch) {
  rayToMouse = {anchor.transform().position(), Vec3{}};
  maxStretchSqr = maxStretch * maxStretch;
}

// The distance is measured from the anchor as it stands now, but a clamped handle is put on
// the ray from where the anchor stood at the press; anchors do not move, so the two agree.
Vec2 clampedPointer(Engine& engine, Ray3& rayToMouse, const GameObject& anchor, float maxStretch, float maxStretchSqr) {
  Vec3 p = engine.camera().screenToWorld(engine.input().mousePosition());
  Vec3 at = anchor.transform().position();
  float dx = p.x - at.x, dy = p.y - at.y;
  // Comparing squares avoids a root. With the anchor at (0, 0) and a stretch of 4, a pointer at
  // (6, 8) gives 100 > 16, direction (0.6, 0.8) and the handle at (2.4, 3.2).
  if (dx * dx + dy * dy > maxStretchSqr) {
    rayToMouse.direction = Vec3{dx, dy, 0}.normalized();
    p = rayToMouse.point(maxStretch);
  }
  return p.xy();
}

bool near(const Collider2D& target, const Transform& handle) {
  // Depth is dropped first: a handle at depth -3 could otherwise never come within 1 unit of a
  // target at depth 0.
  Vec2 apart = target.gameObject().transform().position().xy() - handle.position().xy();
  return apart.length() < kAttachDistance;
}

bool releaseNoticed(Engine& engine, RuntimePlatform platform) {
  const Input& input = engine.input();
  switch (platform) {
    case RuntimePlatform::Editor:
      return input.buttonReleased();
    case RuntimePlatform::IPhone:
    case RuntimePlatform::Android:
    case RuntimePlatform::WinPhone:
      // The count is tested first so that touch 0 is read only when there is one.
      return input.touchCount() >= 1 && input.touch(0).phase == TouchPhase::Ended;
    case RuntimePlatform::Other:
      break;
  }
  return false;
}

SpringJoint2D* addRope(GameObject& holder, Body2D& connected, const RopeSettings& rope) {
  SpringJoint2D* joint = holder.addComponent<SpringJoint2D>();
  joint->setConnectedBody(&connected);
  joint->setDistance(rope.distance);
  if (rope.autoDistanceOff) joint->setAutoDistance(false);
  joint->setDampingRatio(rope.dampingRatio);
  joint->setFrequency(rope.frequency);
  // With Fastening::none neither call is made and `point` is ignored.
  if (rope.fastening == Fastening::anchor) joint->setAnchor(rope.point);
  if (rope.fastening == Fastening::connectedAnchor) joint->setConnectedAnchor(rope.point);
  return joint;
}

}  // namespace rw::game::handle_drag
