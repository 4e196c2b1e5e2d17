/*
 * Advances the Box2D world and keeps it in agreement with the scene's transforms in both
 * directions. A step pushes code-made moves into the bodies, builds waiting joints, simulates,
 * copies poses back and only then runs the trigger callbacks, so behaviours see final poses and
 * can change the scene outside Box2D's own callbacks. Each live body remembers the transform's
 * move counter and scale it last took, and that decides whether it must be teleported. Picking
 * runs the same push first, so it can be called between steps.
 */
#include "platform/physics2d/physics2d.hpp"

#include <cmath>

#include "platform/core/behaviour.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics2d/world2d.hpp"

namespace rw {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Box2D knows x, y and one angle, so z and the tilt out of the plane are taken from the
// transform's present pose. The write must not count as a move by code, or the next sync would
// teleport the body to where it already is.
void writePose(LiveBody& live) {
  Transform& t = *live.transform;
  const b2Vec2& p = live.body->GetPosition();
  float z = t.position().z;
  t.setWorldPoseFromPhysics({p.x, p.y, z}, withPlanarAngle(t.rotation(), live.body->GetAngle()));
}

// The behaviours of the receiver's object hear of an entry with `other`. The receiver must still
// be in the world: an earlier report of this step may have switched it off or destroyed it.
// `other` need not be (a pickup that destroyed itself is still what the player touched).
void reportEntry(Collider2D& receiver, Collider2D& other) {
  GameObject& object = receiver.gameObject();
  if (!receiver.inWorld() || object.destroyPending()) return;
  for (Behaviour* b : object.getComponents<Behaviour>()) {
    // Checked again for each behaviour, because the one called just before may have disabled this
    // one or destroyed the object.
    if (!b->isActiveAndEnabled() || object.destroyPending()) continue;
    Scene::guard(*b, "onTriggerEnter2D", [&] { b->onTriggerEnter2D(other); });
  }
}

// The query matches bounding boxes, not exact shapes, so a body that is merely close may be woken
// too. Returning true keeps the query going.
class Waker : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    return true;
  }
};

class Picker : public b2QueryCallback {
 public:
  explicit Picker(b2Vec2 point) : point_(point) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (!fixture->TestPoint(point_)) return true;
    Collider2D* c = colliderOf(fixture);
    if (c->gameObject().destroyPending()) return true;
    float z = c->transform().position().z;
    // The smallest z wins and a tie goes to the later created: with z 2, 0 and 0 the younger of
    // the last two is picked. bestZ means nothing until best is set, hence the null test first.
    if (!best || z < bestZ || (z == bestZ && c->creationOrder() > best->creationOrder())) {
      best = c;
      bestZ = z;
    }
    return true;
  }
  Collider2D* best = nullptr;

 private:
  b2Vec2 point_;
  float bestZ = 0;
};

}  // namespace

// For a pure z turn the quaternion holds the sine and cosine of half the angle, so doubling atan2
// gives it back: z = w = 0.7071 yields pi/2. Tilted rotations go through Euler angles instead.
float planarAngle(const Quat& q) {
  if (q.x == 0 && q.y == 0) return 2.0f * std::atan2(q.z, q.w);
  return q.toEuler().z * kDegToRad;
}

Quat withPlanarAngle(const Quat& q, float radians) {
  if (q.x == 0 && q.y == 0) {
    float half = radians * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
  }
  Vec3 e = q.toEuler();
  return Quat::fromEuler({e.x, e.y, radians * kRadToDeg});
}

Vec2 planarScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return {s.x, s.y};
}

// The counter and scale are recorded as already applied, so the body must have been made from the
// transform's current pose and scale. The address of the owner's slot is stored, so that variable
// must stay in place until remove().
void LiveBodies::add(b2Body* body, Transform& transform, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(items_.size());
  items_.push_back({body, &transform, transform.codeMoves(), planarScale(transform), &slot});
}

void LiveBodies::remove(int& slot) {
  if (slot < 0) return;
  auto index = static_cast<size_t>(slot);
  // With four entries, removing index 1 moves entry 3 into its place and sets that owner's slot to
  // 1. Entries therefore change position, and pointers into the list do not survive an add or a
  // remove.
  if (index + 1 != items_.size()) {
    items_[index] = items_.back();
    *items_[index].slot = slot;
  }
  items_.pop_back();
  slot = -1;
}

Physics2D::Impl::Impl() : world(b2Vec2(0, -9.81f)) {
  world.SetContactListener(&contacts);
  world.SetContactFilter(&contacts);
}

Physics2D::Impl& Physics2D::Impl::of(const Component& component) {
  return component.services().get<Physics2D>().impl();
}

void Physics2D::Impl::syncTransforms() {
  for (LiveBody& live : bodies.items()) sync(live, false);
  for (LiveBody& live : statics.items()) sync(live, true);
}

void Physics2D::Impl::sync(LiveBody& live, bool isStatic) {
  uint64_t moves = live.transform->codeMoves();
  if (moves != live.moves) {
    live.moves = moves;
    teleport(live);
    return;
  }
  if (!isStatic || !live.transform->parent()) return;
  // Exact comparison is right: SetTransform stores exactly what we computed from the same pose.
  Vec3 p = live.transform->position();
  const b2Vec2& at = live.body->GetPosition();
  if (p.x != at.x || p.y != at.y || planarAngle(live.transform->rotation()) != live.body->GetAngle()) teleport(live);
}

// Changes only the pose; velocities stay. Shapes are refitted only when the scale differs from the
// one last used, since Box2D bodies carry no scale. A static body cannot be awake itself, so its
// neighbours are woken instead.
void Physics2D::Impl::teleport(LiveBody& live) {
  Transform& t = *live.transform;
  Vec3 p = t.position();
  live.body->SetTransform({p.x, p.y}, planarAngle(t.rotation()));
  Vec2 scale = planarScale(t);
  if (scale != live.scale) {
    live.scale = scale;
    for (Collider2D* c : t.gameObject().getComponents<Collider2D>()) c->impl().refitScale(scale);
  }
  if (live.body->GetType() == b2_staticBody)
    wakeAround(live.body);
  else
    live.body->SetAwake(true);
}

void Physics2D::Impl::buildJoints() {
  // Building a joint may create a body, which queues the joints that waited for it.
  for (int round = 0; round < 4 && !pendingJoints.empty(); ++round) {
    // The swap lets joints queued during a build land in the other list rather than in the one
    // being walked. What is still pending after four rounds waits for the next step.
    building.swap(pendingJoints);
    for (SpringJoint2D* joint : building) {
      // Cleared before building, so that a joint whose build gives up can be queued again.
      joint->impl().queued = false;
      joint->impl().build();
    }
    building.clear();
  }
}

void Physics2D::Impl::writeBack() {
  // A parent's write-back moves its children's transforms, so nested bodies write theirs after
  // every root has, and even while asleep.
  nested.clear();
  for (LiveBody& live : bodies.items()) {
    if (live.transform->parent()) {
      nested.push_back(&live);
      continue;
    }
    // A sleeping root has not moved since its last write, so its transform is already right.
    if (live.body->IsAwake()) writePose(live);
  }
  for (LiveBody* live : nested) writePose(*live);
}

void Physics2D::Impl::reportTriggers() {
  if (contacts.entries().empty()) return;
  // Callbacks run scene code, so the list is swapped out first and entries added meanwhile do not
  // disturb the loop. Each reference is resolved just before its report, because an earlier report
  // may have destroyed the collider.
  reporting.swap(contacts.entries());
  for (const TriggerEntry& entry : reporting) {
    Collider2D* trigger = entry.trigger.get();
    Collider2D* other = entry.other.get();
    if (!trigger || !other) continue;
    reportEntry(*trigger, *other);
    reportEntry(*other, *trigger);
  }
  reporting.clear();
}

void Physics2D::Impl::wakeAround(b2Body* body) {
  if (!body->IsEnabled()) return;  // nothing can touch it
  Waker waker;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    // A chain has one child per segment, each with its own box; circles and polygons have one.
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB box;
      shape->ComputeAABB(&box, body->GetTransform(), i);
      world.QueryAABB(&waker, box);
    }
  }
}

// Made on first use and then kept. A default body is static at the origin without rotation, so a
// local anchor on it equals a world point.
b2Body* Physics2D::Impl::groundBody() {
  if (!ground) {
    b2BodyDef def;
    ground = world.CreateBody(&def);
  }
  return ground;
}

Physics2D::Physics2D() : impl_(std::make_unique<Impl>()) {}
Physics2D::~Physics2D() = default;

void Physics2D::step(float dt) {
  Impl& w = *impl_;
  w.syncTransforms();
  w.buildJoints();
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.writeBack();
  w.reportTriggers();
}

Collider2D* Physics2D::pick(Vec2 world) const {
  // Transforms moved by code since the last step (or while time stands still) count.
  impl_->syncTransforms();
  Picker picker(toB2(world));
  // The tiny box only gathers candidates; the picker then tests the exact point against each
  // shape.
  b2AABB box;
  box.lowerBound = toB2(world) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = toB2(world) + b2Vec2(1e-4f, 1e-4f);
  impl_->world.QueryAABB(&picker, box);
  return picker.best;
}

Vec2 Physics2D::gravity() const { return fromB2(impl_->world.GetGravity()); }
void Physics2D::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }

}  // namespace rw
