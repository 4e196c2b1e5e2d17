#include "platform/physics2d/contact_listener.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics2d/world2d.hpp"

namespace rw {

void ContactListener::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (a->IsSensor())
    entries_.push_back({colliderOf(a), colliderOf(b)});
  else if (b->IsSensor())
    entries_.push_back({colliderOf(b), colliderOf(a)});
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
  // Box2D's friction drives B's speed relative to A along the tangent (the normal, from A to B,
  // turned clockwise) to the tangent speed. Seen from either shape that tangent runs clockwise
  // round it, so a speed that runs clockwise round its own collider adds in with the same sign
  // whichever side of the pair it is on.
  contact->SetTangentSpeed(colliderOf(contact->GetFixtureA())->surfaceSpeed() +
                           colliderOf(contact->GetFixtureB())->surfaceSpeed());
}

namespace {

// A static collider's own body on a descendant of the object carrying `other`.
bool followsOther(b2Fixture* fixture, b2Fixture* other) {
  if (fixture->GetBody()->GetType() != b2_staticBody) return false;
  const Transform& t = colliderOf(fixture)->transform();
  return t.parent() && t.isChildOf(&colliderOf(other)->transform());
}

}  // namespace

bool ContactListener::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  return !followsOther(a, b) && !followsOther(b, a);
}

}  // namespace rw
