/*
 * Stores only parent-relative placement and derives world values by walking the parent_ chain, so
 * nothing is cached and a parent's move shows in its children at the next read. World setters
 * convert into the parent's space before storing. Setters meant for code end in touched(), whose
 * counts codeMoves() sums up the chain; setWorldPoseFromPhysics skips that step.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"

namespace rw {

// Multiplies the scales axis by axis and ignores rotations, so the result is only approximate
// below a rotated parent with uneven scale.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = s.scaled(p->localScale_);
  return s;
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

// Each level scales, then rotates, then translates, from this transform up to the root. With scale
// 2, no rotation and position (3,0,0), local (1,0,0) becomes (5,0,0).
Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_.rotate(p.scaled(t->localScale_));
  return p;
}

static Vec3 safeDivide(Vec3 v, Vec3 s) {
  // An axis scaled to about zero has no inverse; it gives 0 here rather than infinity or NaN.
  auto d = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // The recursion undoes the root first and this transform last, the reverse of transformPoint.
  Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  return safeDivide(localRotation_.inverse().rotate(inParent - localPosition_), localScale_);
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  touched();
}

void Transform::setRotation(Quat world) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
  touched();
}

void Transform::rotateLocal(Vec3 eulerDegrees) {
  // Multiplying on the right applies the turn in the object's own axes; on the left it would turn
  // about the parent's.
  localRotation_ = (localRotation_ * Quat::fromEuler(eulerDegrees)).normalized();
  touched();
}

void Transform::setLocalPosition(Vec3 p) { localPosition_ = p; touched(); }
void Transform::setLocalRotation(Quat q) { localRotation_ = q.normalized(); touched(); }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; touched(); }

void Transform::setWorldPoseFromPhysics(Vec3 position, Quat rotation) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
  localRotation_ = parent_ ? (parent_->rotation().inverse() * rotation).normalized() : rotation;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  // Refusing a descendant as parent keeps the chain free of cycles, which the parent walks need in
  // order to end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  // The world pose must be read while the old parent is still linked.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Only position and rotation are kept: localScale_ stays as it is, so the world size can change
  // under a scaled parent.
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  touched();
  owner_.hierarchyChanged();
}

Transform* Transform::findChild(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_.name() == name) return c;
  return nullptr;
}

Transform* Transform::findPath(std::string_view path) const {
  const Transform* current = this;
  while (current && !path.empty()) {
    size_t slash = path.find('/');
    current = current->findChild(path.substr(0, slash));
    // Without a slash the step above took the whole rest, so the path becomes empty and the loop
    // ends. An empty path returns this transform.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

uint64_t Transform::codeMoves() const {
  uint64_t sum = moves_;
  for (const Transform* p = parent_; p; p = p->parent_) sum += p->moves_;
  return sum;
}

}  // namespace rw
