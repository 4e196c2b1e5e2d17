#pragma once
// A component: one piece of an object's behaviour or data (a body, a collider, a renderer, an
// audio source, a game behaviour ...). Components are owned by their game object; removal is
// queued and applied at the end of the frame, until then the component and its Refs live.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/core/ref.hpp"
#include "platform/core/services.hpp"

namespace rw {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // The subsystems of the scene this component lives in.
  Services& services() const;

  // The type name as scene files spell it ("Body2D", "DragNDrop").
  std::string_view typeName() const;
  const TypeInfo* typeInfo() const { return type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool removalPending() const { return removalPending_; }

  // Engine-side hooks. onAdded runs as soon as the component is on its object, before its
  // scene fields are set: a default read from the scene's subsystems (the platform the game
  // runs on) goes there, and a scene can still set the field. onAttach runs once the component
  // is on its object and its scene fields are set; onLive runs whenever "active and enabled"
  // changes; onDetach runs before deletion.
  virtual void onAdded() {}
  virtual void onAttach() {}
  virtual void onLive(bool live) { (void)live; }
  virtual void onDetach() {}

  // Extra state for --dump, beside "type" and "enabled" (bodies, joints, renderers ...).
  virtual void dumpState(nlohmann::json& out) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class TypeRegistry;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool removalPending_ = false;
  void updateLive();
};

}  // namespace rw
