/*
 * Turns a body's arrival in the trigger into one splash on the parent's surface.
 */
#include "game/actors/water_detector.hpp"

#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/water/water_surface.hpp"

namespace rw::game {

void WaterDetector::onTriggerEnter2D(Collider2D& other) {
  const Body2D* body = other.gameObject().getComponent<Body2D>();
  if (!body) return;
  // Mass 2 falling at 10 gives -10 * 2 / 40 = -0.5; the sign carries the direction.
  float force = body->velocity().y * body->mass() / kForceDivisor;
  Transform* parent = transform().parent();
  Ref<WaterSurface2D> water = parent ? parent->gameObject().getComponent<WaterSurface2D>() : nullptr;
  water->Splash(transform().position().x, force);
}

}  // namespace rw::game
