#include "platform/core/game_object.hpp"

#include "platform/core/behaviour.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshLive();
}

void GameObject::hierarchyChanged() { refreshLive(); }

// Brings every component of this object and its children in line with the active flags:
// first activation runs onCreate, then switch-on/switch-off follow.
void GameObject::refreshLive() {
  if (scene_->batching() && !created_) return;  // the batch activates it when it closes
  bool active = activeInHierarchy() && !destroyPending_;
  if (active && !created_) {
    created_ = true;
    // Index loop: onCreate may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && !b->created_) {
        b->created_ = true;
        Scene::guard(*b, "onCreate", [b] { b->onCreate(); });
      }
  }
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->updateLive();
  std::vector<Transform*> kids = transform_.children();
  for (Transform* child : kids) child->gameObject().refreshLive();
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  if (!c->type_) c->type_ = TypeRegistry::instance().find(std::type_index(typeid(*c)));
  components_.push_back(std::move(component));
  c->onAdded();
  scene_->componentAdded(c);
  return c;
}

void GameObject::removeComponent(Component* component) {
  if (!component || &component->gameObject() != this) return;
  scene_->destroy(component);
}

}  // namespace rw
