#pragma once
// A scene object: a name, a tag, an active flag, a Transform and a list of components.
// Objects are owned by the Scene; destroying one is queued and applied at the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace rw {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  // Own flag, and the flag combined with every ancestor's.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  bool destroyPending() const { return destroyPending_; }

  // "Parent/Child" from the scene root.
  std::string path() const;

  // Components. addComponent attaches at once (onAttach, then onCreate if the object is active).
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  Component* addComponent(std::unique_ptr<Component> component);
  template <class T>
  T* getComponent() const;  // first of type T not pending removal, or nullptr
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren() const;
  // Queued: the component is removed at the end of the frame.
  void removeComponent(Component* component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Called by Transform when the parent changes.
  void hierarchyChanged();

 private:
  friend class Scene;
  friend class Component;
  void refreshLive();
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool created_ = false;  // onCreate has run for the components present at first activation
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (!c->removalPending())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->removalPending())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren() const {
  if (auto* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->gameObject().getComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace rw
