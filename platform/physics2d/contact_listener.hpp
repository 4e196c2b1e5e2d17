#pragma once
// Box2D's contact callbacks. They only record: the trigger entries of a step are collected here
// and reported by Physics2D after the step, because nothing may be created or destroyed (and
// no behaviour may run) while Box2D is stepping. For this folder's sources only.
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/ref.hpp"

namespace rw {

class Collider2D;

// A new overlap between a trigger collider and another collider (a trigger too, maybe).
struct TriggerEntry {
  Ref<Collider2D> trigger;
  Ref<Collider2D> other;
};

class ContactListener : public b2ContactListener, public b2ContactFilter {
 public:
  void BeginContact(b2Contact* contact) override;
  // Gives a touching pair the surface speeds of its colliders (belts).
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  // Keeps a static collider on a child of a body from pushing that body: it follows the body,
  // so the two would fight forever.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  std::vector<TriggerEntry>& entries() { return entries_; }

 private:
  std::vector<TriggerEntry> entries_;
};

}  // namespace rw
