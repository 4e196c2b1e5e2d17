/*
 * Draws a rope between two objects and keeps a capsule collider lined up with it. `start` creates
 * the line and the capsule that `update` then moves, so it must run first. The capsule lies along
 * local z, which is why `update` turns the object with `lookRotation`.
 */
#include "game/actors/rope_image.hpp"

#include <cmath>

#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/render/line_strip.hpp"

namespace rw::game {

namespace {

// The rotation that turns +z toward `forward`, keeping +y as near to world up as it can.
Quat lookRotation(Vec3 forward) {
  Vec3 f = forward.normalized();
  // Coinciding ends give a zero direction, which defines no rotation.
  if (f.sqrLength() == 0) return Quat::identity();
  Vec3 up{0, 1, 0};
  // Near vertical, world up is almost parallel to `f` and their cross product almost vanishes. The
  // z axis replaces it, with a sign that makes r equal +x for both straight up and straight down.
  if (std::fabs(f.dot(up)) > 0.9999f) up = {0, 0, f.y > 0 ? -1.0f : 1.0f};
  Vec3 r = up.cross(f).normalized();
  Vec3 u = f.cross(r);
  // Columns r, u, f of the rotation matrix, to a quaternion.
  float trace = r.x + u.y + f.z;
  Quat q;
  // The branches choose a large component to divide by, avoiding a divisor near zero. For no
  // rotation the trace is 3, s is 4 and w is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

}  // namespace

void RopeImage::start() {
  line = gameObject().addComponent<LineStrip>();
  box = gameObject().addComponent<CapsuleCollider3D>();
  box->radius = kColliderRadius;
  box->center = {0, 0, 0};
  box->direction = CapsuleCollider3D::Axis::Z;
  box->isTrigger = true;
  line->setWidth(kWidth, kWidth);
  line->setPositionCount(2);
  // The layer "Foreground" must exist, as the lookup result is dereferenced directly.
  line->sortingLayer = *SortingLayer::named("Foreground");
  line->sortingOrder = 1;
  line->setMaterial(ropeMat);
}

void RopeImage::update() {
  if (!gameObject1 || !gameObject2) return;
  Vec3 end1 = gameObject1->transform().position();
  Vec3 end2 = gameObject2->transform().position();
  line->setPosition(0, end1);
  line->setPosition(1, end2);
  Vec3 middle = end1 + (end2 - end1) * 0.5f;
  transform().setPosition(middle);
  // With ends at x = 0 and x = 4, the middle is 2, local z points toward -x and the height becomes
  // 4.
  transform().setRotation(lookRotation(end1 - middle));
  box->height = (end2 - end1).length();
}

}  // namespace rw::game
