/*
 * Gives a collider its place in the Box2D world: a fixture on the body of the object's Body2D, or
 * on a static body of its own when there is none. onLive drives attach and detach; the setters
 * that alter the fixture go through refresh, which does nothing while detached, as attach reads
 * the fields anew. The derived class supplies the geometry through describeShape and may report a
 * problem, which leaves a host without a fixture. A successful build or refresh ends in shapeDone,
 * which updates the body's mass or wakes what is around a static shape.
 */
#include "platform/physics2d/collider2d.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics2d/world2d.hpp"

namespace rw {

namespace {
uint64_t gCollidersMade = 0;
}

void Collider2D::Impl::attach() {
  if (host) return;
  world = &Physics2D::Impl::of(self);
  if (Body2D* body = self.gameObject().getComponent<Body2D>()) {
    // ensure() may make the body now and move over the colliders that have a static body; this one
    // has none yet, so it is not attached twice.
    host = body->impl().ensure();
    hostBody = body;
    body->impl().colliders.push_back(&self);
  } else {
    Transform& t = self.transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {p.x, p.y};
    def.angle = planarAngle(t.rotation());
    ownBody = world->world.CreateBody(&def);
    host = ownBody;
    world->statics.add(ownBody, t, ownSlot);
  }
  createFixture();
}

void Collider2D::Impl::detach() {
  if (!host) return;
  // The fixture must go before applyMass below, which sums the fixtures still on the body.
  if (fixture) host->DestroyFixture(fixture);
  fixture = nullptr;
  if (ownBody) {
    world->statics.remove(ownSlot);
    world->world.DestroyBody(ownBody);
    ownBody = nullptr;
  } else if (hostBody) {
    std::erase(hostBody->impl().colliders, &self);
    hostBody->impl().applyMass();
    host->SetAwake(true);
  }
  host = nullptr;
  hostBody = nullptr;
}

void Collider2D::Impl::createFixture() {
  Vec2 scale = planarScale(self.transform());
  builtScale = scale;
  ShapeSpec spec;
  self.describeShape(spec, scale);
  if (!spec.problem.empty()) {
    warnOnce(spec.problem);
    // The host stays, so a refresh() after the shape is corrected can still build the fixture.
    return;
  }
  b2FixtureDef def;
  def.shape = &spec.shape();
  def.density = self.density_;
  def.friction = self.friction_;
  def.restitution = self.bounciness_;
  def.isSensor = self.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&self);
  fixture = host->CreateFixture(&def);
  shapeDone();
}

void Collider2D::Impl::refresh() {
  if (!host) return;
  Vec2 scale = planarScale(self.transform());
  builtScale = scale;
  ShapeSpec spec;
  self.describeShape(spec, scale);
  if (!spec.problem.empty()) {
    if (fixture) host->DestroyFixture(fixture);
    fixture = nullptr;
    warnOnce(spec.problem);
    shapeDone();
    return;
  }
  if (!fixture) {
    createFixture();
    return;
  }
  // In place rather than a new fixture: Box2D would end and begin the contacts of a new one,
  // and an ongoing trigger overlap would be reported as a second entry.
  b2Shape* shape = fixture->GetShape();
  // The casts rely on describeShape giving the same kind of shape that the fixture was made with.
  if (spec.isCircle)
    *static_cast<b2CircleShape*>(shape) = spec.circle;
  else
    *static_cast<b2PolygonShape*>(shape) = spec.polygon;
  fixture->SetSensor(self.isTrigger);
  fixture->SetDensity(self.density_);
  fixture->SetFriction(self.friction_);
  fixture->SetRestitution(self.bounciness_);
  // Box2D refits a fixture's broad-phase box only when its body moves.
  host->SetTransform(host->GetPosition(), host->GetAngle());
  shapeDone();
}

// Call once the fixture has its final shape, density and sensor flag, since applyMass reads all
// three. A static host has no mass to update.
void Collider2D::Impl::shapeDone() {
  if (hostBody) {
    hostBody->impl().applyMass();
    host->SetAwake(true);
  } else {
    world->wakeAround(host);
  }
}

// The scale is compared with that of the last build, so an unchanged one costs no refresh.
void Collider2D::Impl::refitScale(Vec2 scale) {
  if (scale != builtScale) refresh();
}

void Collider2D::Impl::syncHost() const {
  if (!host) return;
  if (ownBody) {
    if (LiveBody* live = world->statics.at(ownSlot)) world->sync(*live, true);
  } else if (hostBody) {
    if (LiveBody* live = world->bodies.at(hostBody->impl().slot)) world->sync(*live, false);
  }
}

bool Collider2D::Impl::shouldBeInWorld() const {
  return self.isActiveAndEnabled() && !self.gameObject().destroyPending();
}

// One flag covers the collider, so a later, different problem is not logged either.
void Collider2D::Impl::warnOnce(const std::string& problem) {
  if (warned) return;
  warned = true;
  log::warn("object '" + self.gameObject().path() + "': " + std::string(self.typeName()) + ": " + problem +
            "; the collider takes no part in the physics until its shape is fixed");
}

Collider2D::Collider2D() : impl_(std::make_unique<Impl>(*this)), creationOrder_(++gCollidersMade) {}

Collider2D::~Collider2D() { impl_->detach(); }

void Collider2D::onLive(bool live) {
  if (live)
    impl_->attach();
  else
    impl_->detach();
}

void Collider2D::onDetach() { impl_->detach(); }

void Collider2D::shapeChanged() { impl_->refresh(); }

// applyMass leaves sensors out, so on a Body2D this can also move the centre of mass and change
// the inertia.
void Collider2D::setTrigger(bool on) {
  isTrigger = on;
  impl_->refresh();
}

void Collider2D::setOffset(Vec2 localOffset) {
  offset = localOffset;
  impl_->refresh();
}

void Collider2D::setFriction(float friction) {
  friction_ = friction;
  impl_->refresh();
}

void Collider2D::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  impl_->refresh();
}

// Where the body's mass is set above 0, this can shift its centre and inertia but not the total.
void Collider2D::setDensity(float density) {
  density_ = density;
  impl_->refresh();
}

void Collider2D::setSurfaceSpeed(float unitsPerSecond) {
  surfaceSpeed_ = unitsPerSecond;
  // What rests on a belt may be asleep; a belt that starts or stops must move it.
  if (impl_->host) impl_->world->wakeAround(impl_->host);
}

bool Collider2D::overlapPoint(Vec2 world) const {
  impl_->syncHost();
  return inWorld() && impl_->fixture->TestPoint(toB2(world));
}

Bounds Collider2D::bounds() const {
  Vec3 p = transform().position();
  if (!inWorld()) return {p, {}};
  impl_->syncHost();
  b2AABB box;
  // Computed from the shape, because the broad phase keeps padded boxes. A polygon's radius is
  // included, so a box comes out slightly larger than its size.
  impl_->fixture->GetShape()->ComputeAABB(&box, impl_->host->GetTransform(), 0);
  return Bounds::fromMinMax({box.lowerBound.x, box.lowerBound.y, p.z}, {box.upperBound.x, box.upperBound.y, p.z});
}

Body2D* Collider2D::attachedBody() const { return gameObject().getComponent<Body2D>(); }

// A fixture implies a host, so the second test cannot meet null. It fails while the Body2D is
// switched off, even if the collider still holds its fixture.
bool Collider2D::inWorld() const { return impl_->fixture && impl_->host->IsEnabled(); }

void Collider2D::dumpState(nlohmann::json& out) const { out["isTrigger"] = isTrigger; }

}  // namespace rw
