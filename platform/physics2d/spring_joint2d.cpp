/*
 * Turns a spring component's fields into a Box2D distance joint and keeps the two in step. Going
 * live only queues the component; the next physics step builds the joint and applies length and
 * stiffness. Later changes either adjust the live joint or drop it and queue a new build.
 * Switching off, detaching and destruction all both unqueue and drop, so the world keeps no
 * pointer to a component that has left.
 */
#include "platform/physics2d/spring_joint2d.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics2d/world2d.hpp"

namespace rw {

// A component is in the list at most once and never while it has a joint. The world pointer is set
// here, before unqueue(), build() or drop() can need it.
void SpringJoint2D::Impl::queue() {
  if (queued || joint) return;
  world = &Physics2D::Impl::of(self);
  world->pendingJoints.push_back(&self);
  queued = true;
}

void SpringJoint2D::Impl::unqueue() {
  if (!queued) return;
  std::erase(world->pendingJoints, &self);
  queued = false;
}

void SpringJoint2D::Impl::build() {
  // An early return leaves the component without a joint and out of the queue, so something has to
  // queue it again before another attempt is made.
  if (joint || !self.isActiveAndEnabled() || self.gameObject().destroyPending()) return;
  auto warn = [this](const std::string& problem) {
    if (warned) return;
    warned = true;
    log::warn("object '" + self.gameObject().path() + "': SpringJoint2D " + problem);
  };
  Body2D* own = self.gameObject().getComponent<Body2D>();
  if (!own) return warn("needs a Body2D on its own object; it waits for one");
  b2Body* a = own->impl().ensure();
  b2Body* b = nullptr;
  Vec2 localB = self.connectedAnchor_;
  // An empty slot id means no body was ever connected, while a filled id whose get() is null means
  // the body was destroyed. Treating both alike would pin the joint to the world when its partner
  // dies.
  if (self.connectedBody_.slotId() == SlotId{}) {
    b = world->groundBody();
  } else {
    Body2D* other = self.connectedBody_.get();
    if (!other) return;  // the connected body was destroyed: the joint went with it
    if (other == own) return warn("is connected to its own body; it joins nothing");
    b = other->impl().ensure();
    localB = scaledBy(localB, planarScale(other->transform()));
  }
  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  // Box2D bodies have no scale, so it is multiplied into the anchor: (1, 0) on an object scaled
  // (2, 1) becomes (2, 0). The scale is read only at build time.
  def.localAnchorA = toB2(scaledBy(self.anchor_, planarScale(self.transform())));
  def.localAnchorB = toB2(localB);
  def.collideConnected = self.enableCollision_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&self);
  joint = static_cast<b2DistanceJoint*>(world->world.CreateJoint(&def));
  // Must come before applySpring(), which uses the distance measured here.
  if (self.autoDistance_) measureDistance();
  applySpring();
}

void SpringJoint2D::Impl::drop() {
  if (!joint) return;
  // Both bodies are read first because the joint is freed by DestroyJoint.
  b2Body* a = joint->GetBodyA();
  b2Body* b = joint->GetBodyB();
  world->world.DestroyJoint(joint);
  joint = nullptr;
  a->SetAwake(true);
  b->SetAwake(true);
}

void SpringJoint2D::Impl::measureDistance() {
  if (joint) self.distance_ = (joint->GetAnchorA() - joint->GetAnchorB()).Length();
}

void SpringJoint2D::Impl::applySpring() {
  if (!joint) return;
  // Box2D raises a length that is too small, such as 0, to its own minimum, so the limits below
  // use the returned value rather than distance_.
  float length = joint->SetLength(self.distance_);
  // Box2D clamps each limit against the other, so open the range before closing it.
  joint->SetMinLength(0);
  if (self.frequency_ <= 0) {
    joint->SetStiffness(0);
    joint->SetDamping(0);
    // Going from a rod of 2 to one of 5, the maximum must rise to 5 first; a minimum of 5 set
    // earlier would be cut back to 2.
    joint->SetMaxLength(length);
    joint->SetMinLength(length);
  } else {
    float stiffness = 0, damping = 0;
    // Stiffness grows with the mass and the square of the frequency: an effective mass of 1 at 1
    // Hz gives about 39.5. It has to be computed again when a mass changes.
    b2LinearStiffness(stiffness, damping, self.frequency_, self.dampingRatio_, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    joint->SetMaxLength(Defaults::maxSpringLength);
  }
  // A sleeping pair would not react to the new length or stiffness.
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
}

SpringJoint2D::SpringJoint2D() : impl_(std::make_unique<Impl>(*this)) {}

SpringJoint2D::~SpringJoint2D() {
  impl_->unqueue();
  impl_->drop();
}

void SpringJoint2D::onLive(bool live) {
  if (live) {
    impl_->queue();
  } else {
    impl_->unqueue();
    impl_->drop();
  }
}

void SpringJoint2D::onDetach() {
  impl_->unqueue();
  impl_->drop();
}

// Several calls before the next step cost one build, since queue() ignores a component already
// waiting.
void SpringJoint2D::rebuild() {
  impl_->drop();
  if (isActiveAndEnabled() && !gameObject().destroyPending()) impl_->queue();
}

void SpringJoint2D::setConnectedBody(Body2D* body) {
  Ref<Body2D> next(body);
  // Slot ids are compared instead of pointers, because a destroyed body and no body both read as
  // null but mean different things to build().
  if (next.slotId() == connectedBody_.slotId()) return;
  connectedBody_ = next;
  rebuild();
}

// Acts at once on a live joint, but while autoDistance is on the next build replaces the value.
void SpringJoint2D::setDistance(float distance) {
  distance_ = distance;
  impl_->applySpring();
}

void SpringJoint2D::setDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  impl_->applySpring();
}

void SpringJoint2D::setFrequency(float hertz) {
  frequency_ = hertz;
  impl_->applySpring();
}

// Switching off keeps the last measured distance. Without a joint there is nothing to measure yet,
// so the build does it.
void SpringJoint2D::setAutoDistance(bool on) {
  autoDistance_ = on;
  if (on && impl_->joint) {
    impl_->measureDistance();
    impl_->applySpring();
  }
}

void SpringJoint2D::setAnchor(Vec2 local) {
  if (local == anchor_) return;
  anchor_ = local;
  rebuild();
}

void SpringJoint2D::setConnectedAnchor(Vec2 local) {
  if (local == connectedAnchor_) return;
  connectedAnchor_ = local;
  rebuild();
}

void SpringJoint2D::setEnableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  rebuild();
}

bool SpringJoint2D::attached() const { return impl_->joint != nullptr; }

float SpringJoint2D::currentLength() const {
  b2DistanceJoint* j = impl_->joint;
  return j ? (j->GetAnchorA() - j->GetAnchorB()).Length() : 0.0f;
}

void SpringJoint2D::dumpState(nlohmann::json& out) const {
  Body2D* connected = connectedBody_.get();
  // A destroyed connected body is written as null, the same as having none.
  out["connectedBody"] = connected ? nlohmann::json(connected->gameObject().path()) : nlohmann::json(nullptr);
  out["distance"] = distance_;
  out["dampingRatio"] = dampingRatio_;
  out["frequency"] = frequency_;
  out["autoDistance"] = autoDistance_;
  out["anchor"] = {anchor_.x, anchor_.y};
  out["connectedAnchor"] = {connectedAnchor_.x, connectedAnchor_.y};
}

}  // namespace rw
