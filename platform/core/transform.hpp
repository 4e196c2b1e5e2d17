#pragma once
// Placement of a game object: local position, rotation and scale relative to its parent.
// World values are computed through the parent chain, so children follow a moving parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace rw {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  // World space.
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
  Vec3 lossyScale() const;
  // Turns about the object's own axis (degrees), as a level's spinner does.
  void rotateLocal(Vec3 eulerDegrees);

  // Parent space.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 transformPoint(Vec3 local) const;       // local -> world
  Vec3 inverseTransformPoint(Vec3 world) const; // world -> local

  // Hierarchy. setParent keeps the world placement when keepWorld is true.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  Transform* findChild(std::string_view name) const;  // direct child by name
  // A descendant by a path of child names, "Arm/Hand"; nullptr when a step is missing.
  Transform* findPath(std::string_view path) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* root();
  bool isChildOf(const Transform* ancestor) const;

  // Counts every change made by code to this transform or an ancestor, so physics can tell a
  // teleport from its own write-back.
  uint64_t codeMoves() const;

  // Physics write-back: sets the world pose without counting it as a move by code.
  void setWorldPoseFromPhysics(Vec3 position, Quat rotation);

 private:
  void touched() { ++moves_; }
  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t moves_ = 0;
};

}  // namespace rw
