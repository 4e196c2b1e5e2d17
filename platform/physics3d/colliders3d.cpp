/*
 * Turns the colliders' local fields and their objects' transforms into world-space shapes. Each
 * concrete collider first works out its world placement and size in small helpers, then feeds the
 * same results to worldShape, used for swept contact, and to rayDistance, which hands them to the
 * geometry3d routines, so rays and trigger entries agree on where the shape is. The base class
 * keeps the Physics3D list in step with the component's life: going live adds the collider, while
 * stopping or detaching removes it.
 */
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/physics3d/box_collider3d.hpp"
#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/physics3d/geometry3d.hpp"
#include "platform/physics3d/physics3d.hpp"
#include "platform/physics3d/sphere_collider3d.hpp"

namespace rw {

namespace {

nlohmann::json vec3(Vec3 v) { return {v.x, v.y, v.z}; }

float component(Vec3 v, CapsuleCollider3D::Axis axis) {
  switch (axis) {
    case CapsuleCollider3D::Axis::X: return v.x;
    case CapsuleCollider3D::Axis::Y: return v.y;
    case CapsuleCollider3D::Axis::Z: return v.z;
  }
  // A value outside the three enumerators counts as Y here, in unitAxis and in acrossAxis alike,
  // so length, width and orientation still describe one capsule.
  return v.y;
}

Vec3 unitAxis(CapsuleCollider3D::Axis axis) {
  switch (axis) {
    case CapsuleCollider3D::Axis::X: return {1, 0, 0};
    case CapsuleCollider3D::Axis::Y: return {0, 1, 0};
    case CapsuleCollider3D::Axis::Z: return {0, 0, 1};
  }
  return {0, 1, 0};
}

// The larger of the two scales across the axis.
float acrossAxis(Vec3 s, CapsuleCollider3D::Axis axis) {
  switch (axis) {
    case CapsuleCollider3D::Axis::X: return std::max(s.y, s.z);
    case CapsuleCollider3D::Axis::Y: return std::max(s.x, s.z);
    case CapsuleCollider3D::Axis::Z: return std::max(s.x, s.y);
  }
  return std::max(s.x, s.z);
}

}  // namespace

// ---- Collider3D

// In a scene run without a 3D world (a tool, some tests) there is nothing to register with.
void Collider3D::onLive(bool live) {
  Physics3D* world = services().find<Physics3D>();
  if (!world) return;
  if (live)
    world->add(*this);
  else
    world->remove(*this);
}

// The world holds plain pointers to colliders, so a detached one must leave the list. Removing a
// collider that onLive(false) already took out finds nothing and does no harm.
void Collider3D::onDetach() {
  if (Physics3D* world = services().find<Physics3D>()) world->remove(*this);
}

void Collider3D::restartSweep() {
  if (Physics3D* world = services().find<Physics3D>()) world->restartSweep(*this);
}

void Collider3D::dumpState(nlohmann::json& out) const {
  out["isTrigger"] = isTrigger;
  out["center"] = vec3(center);
}

Vec3 Collider3D::worldScale() const {
  Vec3 s = transform().lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// ---- CapsuleCollider3D

CapsuleCollider3D::Segment CapsuleCollider3D::worldSegment() const {
  Vec3 scale = worldScale();
  // A negative radius counts as zero, which leaves a bare segment.
  float r = std::max(radius, 0.0f) * acrossAxis(scale, direction);
  // Half the segment is half the scaled height less one cap. With radius 0.5, height 2 and scale
  // (1, 3, 2) along Y, r is 1 and half is 3 - 1 = 2. With height 0.5 at scale 1 it would be 0.25 -
  // 0.5, so it is held at 0 and both ends meet in the middle.
  float half = std::max(height * component(scale, direction) * 0.5f - r, 0.0f);
  Vec3 mid = transform().transformPoint(center);
  // The axis is only rotated, never scaled, because half already includes the scale.
  Vec3 axis = transform().rotation().rotate(unitAxis(direction));
  return {mid - axis * half, mid + axis * half, r};
}

CoreShape CapsuleCollider3D::worldShape() const {
  Segment s = worldSegment();
  CoreShape out;
  out.points[0] = s.a;
  out.points[1] = s.b;
  out.count = 2;
  out.radius = s.radius;
  return out;
}

std::optional<float> CapsuleCollider3D::rayDistance(Vec3 origin, Vec3 unitDirection) const {
  Segment s = worldSegment();
  return geometry3d::rayCapsule(origin, unitDirection, s.a, s.b, s.radius);
}

void CapsuleCollider3D::dumpState(nlohmann::json& out) const {
  Collider3D::dumpState(out);
  out["radius"] = radius;
  out["height"] = height;
  out["direction"] = static_cast<int>(direction);
}

// ---- SphereCollider3D

Vec3 SphereCollider3D::worldCenter() const { return transform().transformPoint(center); }

float SphereCollider3D::worldRadius() const {
  Vec3 s = worldScale();
  // The largest scale keeps the shape a true sphere under uneven scaling: radius 0.5 at scale (1,
  // 2, 3) gives 1.5.
  return std::max(radius, 0.0f) * std::max({s.x, s.y, s.z});
}

CoreShape SphereCollider3D::worldShape() const {
  CoreShape out;
  out.points[0] = worldCenter();
  out.count = 1;
  out.radius = worldRadius();
  return out;
}

std::optional<float> SphereCollider3D::rayDistance(Vec3 origin, Vec3 unitDirection) const {
  return geometry3d::raySphere(origin, unitDirection, worldCenter(), worldRadius());
}

void SphereCollider3D::dumpState(nlohmann::json& out) const {
  Collider3D::dumpState(out);
  out["radius"] = radius;
}

// ---- BoxCollider3D

Vec3 BoxCollider3D::worldCenter() const { return transform().transformPoint(center); }

Vec3 BoxCollider3D::worldHalfExtents() const {
  Vec3 s = size.scaled(worldScale()) * 0.5f;
  // The scale is already positive, but size itself may be negative in a field, so the sign is
  // dropped again.
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

CoreShape BoxCollider3D::worldShape() const {
  Vec3 c = worldCenter(), h = worldHalfExtents();
  Quat q = transform().rotation();
  CoreShape out;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the sign on x, y and z: i = 5 is binary 101, which gives +x,
    // -y, +z.
    Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    out.points[static_cast<size_t>(i)] = c + q.rotate(corner);
  }
  out.count = 8;
  return out;
}

std::optional<float> BoxCollider3D::rayDistance(Vec3 origin, Vec3 unitDirection) const {
  return geometry3d::rayBox(origin, unitDirection, worldCenter(), transform().rotation(), worldHalfExtents());
}

void BoxCollider3D::dumpState(nlohmann::json& out) const {
  Collider3D::dumpState(out);
  out["size"] = vec3(size);
}

}  // namespace rw
