#pragma once
// The Box2D world behind Physics2D, the physics state of each component and the flat lists the
// step walks. For the sources of platform/physics2d/ only: nothing outside this folder sees
// Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/contact_listener.hpp"
#include "platform/physics2d/physics2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace rw {

class Transform;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline Vec2 scaledBy(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }
// The transform's lossy scale in x and y: what shapes and anchors scale with.
Vec2 planarScale(const Transform& t);

// The 2D angle (radians) of a world rotation: its z Euler angle.
float planarAngle(const Quat& rotation);
// `rotation` with its z Euler angle replaced by `radians`; x and y angles kept.
Quat withPlanarAngle(const Quat& rotation, float radians);

// Back-pointers kept in Box2D's user data.
inline Collider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline SpringJoint2D* springOf(b2Joint* j) { return reinterpret_cast<SpringJoint2D*>(j->GetUserData().pointer); }

// A body that follows its transform. The owner keeps its index (`slot`) so that removal is a
// swap with the last entry.
struct LiveBody {
  b2Body* body = nullptr;
  Transform* transform = nullptr;
  uint64_t moves = 0;  // the transform's codeMoves() when the body last took its pose
  Vec2 scale{1, 1};    // the transform's scale the shapes were last fitted to
  int* slot = nullptr;
};

class LiveBodies {
 public:
  void add(b2Body* body, Transform& transform, int& slot);
  void remove(int& slot);
  LiveBody* at(int slot) { return slot >= 0 ? &items_[static_cast<size_t>(slot)] : nullptr; }
  std::vector<LiveBody>& items() { return items_; }

 private:
  std::vector<LiveBody> items_;
};

// A collider's shape, ready for Box2D. An empty `problem` means it can be built.
struct ShapeSpec {
  b2CircleShape circle;
  b2PolygonShape polygon;
  bool isCircle = true;
  std::string problem;
  const b2Shape& shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : polygon; }
};

struct Physics2D::Impl {
  Impl();
  b2World world;
  ContactListener contacts;
  LiveBodies bodies;   // live Body2D bodies: teleported when moved by code, written back
  LiveBodies statics;  // own bodies of colliders on objects without a Body2D: teleported only
  std::vector<LiveBody*> nested;             // write-back scratch: bodies under a parent go last
  std::vector<SpringJoint2D*> pendingJoints;  // to build at the next step
  std::vector<SpringJoint2D*> building;       // scratch for the joints being built
  std::vector<TriggerEntry> reporting;        // scratch for the entries being reported
  b2Body* ground = nullptr;                   // world anchor of joints without a connected body

  // The world of the scene `component` lives in.
  static Impl& of(const Component& component);

  void syncTransforms();
  // Brings one body to its transform if the transform moved since it last did. Static bodies
  // under a parent are compared by pose, since a parent moved by physics does not count as a
  // move by code.
  void sync(LiveBody& live, bool isStatic);
  void teleport(LiveBody& live);
  void buildJoints();
  void writeBack();
  void reportTriggers();
  // Wakes the bodies whose shapes may touch `body`'s: a static shape that appears or moves
  // must be noticed by sleeping bodies.
  void wakeAround(b2Body* body);
  b2Body* groundBody();
};

struct Body2D::Impl {
  explicit Impl(Body2D& owner) : self(owner) {}
  Body2D& self;
  Physics2D::Impl* world = nullptr;
  b2Body* body = nullptr;
  int slot = -1;         // index in world->bodies while live
  float ownMass = 0;     // mass of the non-trigger colliders, for mass <= 0
  std::vector<Collider2D*> colliders;  // those whose shapes are on this body

  // The b2Body, created on first need: the body going live, or a collider or joint of it.
  b2Body* ensure();
  // Sets the b2 mass data from the configured mass and the colliders; after any change of
  // fixtures, type or mass.
  void applyMass();
  // Joints compute their spring stiffness from the masses; refresh them after a change.
  void refreshJoints();
  // Joints go first, then the body; live colliders of the object become static when asked.
  void destroy(bool rehomeColliders);
};

struct Collider2D::Impl {
  explicit Impl(Collider2D& owner) : self(owner) {}
  Collider2D& self;
  Physics2D::Impl* world = nullptr;
  b2Body* host = nullptr;     // the body the shape belongs to, while live
  Body2D* hostBody = nullptr; // the object's Body2D when that is the host
  b2Fixture* fixture = nullptr;  // nullptr while live with a degenerate shape
  b2Body* ownBody = nullptr;  // the static host of a collider on an object without a Body2D
  int ownSlot = -1;           // index in world->statics
  Vec2 builtScale{1, 1};
  bool warned = false;

  // Joins the world: onto the object's Body2D, or onto a static body of its own.
  void attach();
  void detach();
  // Re-reads the fields and the scale into the live fixture, in place where it can.
  void refresh();
  void refitScale(Vec2 scale);
  // The host went (its Body2D was destroyed) and took the fixture with it.
  void hostLost() {
    host = nullptr;
    hostBody = nullptr;
    fixture = nullptr;
  }
  // Teleports the host first if its transform moved by code since the last step.
  void syncHost() const;
  bool shouldBeInWorld() const;

 private:
  void createFixture();
  void shapeDone();
  void warnOnce(const std::string& problem);
};

struct SpringJoint2D::Impl {
  explicit Impl(SpringJoint2D& owner) : self(owner) {}
  SpringJoint2D& self;
  Physics2D::Impl* world = nullptr;
  b2DistanceJoint* joint = nullptr;
  bool queued = false;
  bool warned = false;

  void queue();
  void unqueue();
  void build();
  // Destroys the physics joint (the component stays as it is).
  void drop();
  // Length, limits, stiffness and damping from the component's fields.
  void applySpring();
  void measureDistance();
};

}  // namespace rw
