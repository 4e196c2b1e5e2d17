/*
 * Keeps a Box2D body in step with a component whose fields hold its settings. The body is made
 * late, by ensure(), when onLive or an attaching collider first asks for it, and starts from the
 * stored fields. From then on the setters act on the live body too, while velocities are read back
 * from Box2D. Changes of shape, type or rotation lock must be followed by applyMass, since Box2D
 * recomputes mass by its own rules. Switching off merely disables the body; destroy() removes it
 * after its joints and colliders have let go.
 */
#include "platform/physics2d/body2d.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/physics2d/world2d.hpp"

namespace rw {

Body2D& Body2D::of(const GameObject& object) {
  Body2D* body = object.getComponent<Body2D>();
  if (!body) throw SetupError("object '" + object.path() + "' has no Body2D");
  return *body;
}

// Returns the existing body or makes one. `body` is set before the collider loop, so the attach()
// calls there, which come back here, get this body rather than a second one.
b2Body* Body2D::Impl::ensure() {
  if (body) return body;
  world = &Physics2D::Impl::of(self);
  Transform& t = self.transform();
  Vec3 p = t.position();
  b2BodyDef def;
  def.type = self.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position = {p.x, p.y};
  def.angle = planarAngle(t.rotation());
  def.linearVelocity = toB2(self.velocity_);
  def.angularVelocity = self.angularVelocity_ * kDegToRad;
  def.gravityScale = self.gravityScale_;
  def.linearDamping = self.linearDamping_;
  def.angularDamping = self.angularDamping_;
  def.fixedRotation = self.fixedRotation_;
  // A collider can ask for the body while this component is switched off, so the body may have to
  // start disabled.
  def.enabled = self.isActiveAndEnabled() && !self.gameObject().destroyPending();
  body = world->world.CreateBody(&def);
  applyMass();

  // Colliders of this object that were static until now move onto the body; joints of this
  // object that waited for a body can be built.
  for (Collider2D* c : self.gameObject().getComponents<Collider2D>()) {
    Collider2D::Impl& ci = c->impl();
    if (ci.ownBody) {
      ci.detach();
      ci.attach();
    }
  }
  for (SpringJoint2D* j : self.gameObject().getComponents<SpringJoint2D>())
    if (j->isActiveAndEnabled()) j->impl().queue();
  return body;
}

void Body2D::Impl::applyMass() {
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Box2D's own mass data would count trigger shapes and ignore our configured mass: sum the
  // solid shapes and scale them to the mass asked for, keeping their centre.
  float shapeMass = 0, shapeInertia = 0;
  b2Vec2 centre(0, 0);
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor() || f->GetDensity() <= 0) continue;
    b2MassData md;
    f->GetMassData(&md);
    shapeMass += md.mass;
    centre += md.mass * md.center;
    shapeInertia += md.I;
  }
  ownMass = shapeMass;
  b2MassData out;
  out.center = shapeMass > 0 ? (1.0f / shapeMass) * centre : b2Vec2(0, 0);
  // A mass of 0 or less falls back to the shapes' own mass, and to 1 when there is no solid shape,
  // so the body keeps a positive mass.
  out.mass = self.mass_ > 0 ? self.mass_ : (shapeMass > 0 ? shapeMass : 1.0f);
  out.I = 0;  // no solid shape: a point mass that does not turn
  if (shapeMass > 0) {
    // Box2D gives inertia about the body's origin, so the part due to the centre's distance is
    // removed, the rest scaled, and that part put back for the new mass. A 1 by 1 box of density 1
    // centred at (2, 0) has 4.167, of which 0.167 is about its centre; at mass 3 that is 0.5, and
    // out.I becomes 0.5 + 3 × 4 = 12.5.
    float aboutCentre = (shapeInertia - shapeMass * b2Dot(out.center, out.center)) * (out.mass / shapeMass);
    if (aboutCentre > 1e-9f) out.I = aboutCentre + out.mass * b2Dot(out.center, out.center);
  }
  float before = body->GetMass();
  body->SetMassData(&out);
  if (body->GetMass() != before) refreshJoints();
}

void Body2D::Impl::refreshJoints() {
  if (!body) return;
  for (b2JointEdge* je = body->GetJointList(); je; je = je->next)
    if (SpringJoint2D* s = springOf(je->joint)) s->impl().applySpring();
}

// A second call finds no body and returns, so onDetach followed by the destructor does the work
// once.
void Body2D::Impl::destroy(bool rehomeColliders) {
  if (!body) return;
  // Box2D would delete the joints and fixtures with the body behind their components' backs.
  for (b2JointEdge* je = body->GetJointList(); je;) {
    b2Joint* joint = je->joint;
    // Step on before drop(): the edge is stored inside the joint and would go with it.
    je = je->next;
    springOf(joint)->impl().drop();
  }
  // attach() can push onto `colliders` again, so the loops below walk a list of their own.
  std::vector<Collider2D*> orphans = std::move(colliders);
  colliders.clear();
  for (Collider2D* c : orphans) c->impl().hostLost();
  world->bodies.remove(slot);
  world->world.DestroyBody(body);
  body = nullptr;
  if (!rehomeColliders) return;
  for (Collider2D* c : orphans)
    if (c->impl().shouldBeInWorld()) c->impl().attach();
}

Body2D::Body2D() : impl_(std::make_unique<Impl>(*this)) {}

Body2D::~Body2D() { impl_->destroy(false); }

void Body2D::onLive(bool live) {
  Impl& im = *impl_;
  if (live) {
    // Also true when a collider of this object went live first and had the body made.
    bool existed = im.body != nullptr;
    b2Body* b = im.ensure();
    if (existed) {
      // Back from being switched off: wherever the transform is now.
      Vec3 p = transform().position();
      b->SetTransform({p.x, p.y}, planarAngle(transform().rotation()));
    }
    b->SetEnabled(true);
    im.world->bodies.add(b, transform(), im.slot);
  } else if (im.body) {
    im.world->bodies.remove(im.slot);
    // Disabled, not destroyed: the body keeps its velocity for the next onLive(true).
    im.body->SetEnabled(false);
  }
}

void Body2D::onDetach() { impl_->destroy(true); }

void Body2D::setKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  b2Body* b = impl_->body;
  // The fields are cleared even without a body, so that one made later starts at rest.
  if (on) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (!b) return;
  b->SetType(on ? b2_kinematicBody : b2_dynamicBody);
  if (on) {
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
  }
  // SetType makes Box2D recompute the mass from the fixtures, so the configured mass is put back.
  // For a kinematic body applyMass returns early, hence the separate refreshJoints.
  impl_->applyMass();
  impl_->refreshJoints();
  b->SetAwake(true);
}

Vec2 Body2D::velocity() const { return impl_->body ? fromB2(impl_->body->GetLinearVelocity()) : velocity_; }

void Body2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (impl_->body) impl_->body->SetLinearVelocity(toB2(v));
}

float Body2D::angularVelocity() const {
  return impl_->body ? impl_->body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Body2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (impl_->body) impl_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// ownMass is the sum of the solid shapes from the last applyMass that ran on a dynamic body.
float Body2D::mass() const { return mass_ > 0 ? mass_ : impl_->ownMass; }

void Body2D::setMass(float kg) {
  mass_ = kg;
  impl_->applyMass();
}

void Body2D::setGravityScale(float scale) {
  if (gravityScale_ == scale) return;
  gravityScale_ = scale;
  if (b2Body* b = impl_->body) {
    b->SetGravityScale(scale);
    b->SetAwake(true);  // a body at rest must notice that gravity changed
  }
}

void Body2D::setLinearDamping(float damping) {
  linearDamping_ = damping;
  if (impl_->body) impl_->body->SetLinearDamping(damping);
}

void Body2D::setAngularDamping(float damping) {
  angularDamping_ = damping;
  if (impl_->body) impl_->body->SetAngularDamping(damping);
}

void Body2D::setFixedRotation(bool on) {
  fixedRotation_ = on;
  if (!impl_->body) return;
  impl_->body->SetFixedRotation(on);
  impl_->applyMass();  // Box2D resets the mass data here
}

void Body2D::addForce(Vec2 force, ForceMode mode) {
  b2Body* b = impl_->body;
  // Without an enabled body the force is dropped, not kept for later.
  if (!b || !b->IsEnabled()) return;
  if (mode == ForceMode::Impulse)
    b->ApplyLinearImpulseToCenter(toB2(force), true);
  else
    b->ApplyForceToCenter(toB2(force), true);
}

Vec2 Body2D::position() const {
  Impl& im = *impl_;
  if (!im.body) return transform().position().xy();
  // The sync comes before the read so that the returned position reflects it.
  if (LiveBody* live = im.world->bodies.at(im.slot)) im.world->sync(*live, false);
  return fromB2(im.body->GetPosition());
}

// Goes through velocity() and mass(), so a live body shows its simulated velocity, not the stored
// starting one.
void Body2D::dumpState(nlohmann::json& out) const {
  Vec2 v = velocity();
  out["kinematic"] = kinematic_;
  out["velocity"] = {v.x, v.y};
  out["mass"] = mass();
  out["gravityScale"] = gravityScale_;
}

}  // namespace rw
