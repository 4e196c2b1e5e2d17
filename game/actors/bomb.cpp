/*
 * Turns a tap on a 3D collider into a growing 2D blast. update() casts a camera ray from a fresh
 * press, and a hit on the object the profile names sets `explosion`. From then on fixedUpdate()
 * widens the circle collider step by step until the size limit, then removes the bomb, while
 * onTriggerEnter2D() pushes the bodies it meets. Pausing holds back both ignition and growth.
 */
#include "game/actors/bomb.hpp"

#include <limits>
#include <optional>

#include "game/cutter/swipe_cutter.hpp"
#include "game/sound/sound_object.hpp"
#include "game/state/pause_flags.hpp"
#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics3d/collider3d.hpp"
#include "platform/physics3d/physics3d.hpp"
#include "platform/render/camera.hpp"

namespace rw::game {

namespace {

// Where a press began this frame on `platform`, in screen pixels; none for a held or moving
// press, and on a platform without a pointer path.
std::optional<Vec2> pressBeganAt(const Input& input, RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Editor:
      if (input.buttonPressed()) return input.mousePosition().xy();
      return std::nullopt;
    case RuntimePlatform::IPhone:
    case RuntimePlatform::Android:
    case RuntimePlatform::WinPhone:
      if (input.touchCount() > 0 && input.touch(0).phase == TouchPhase::Began) return input.touch(0).position;
      return std::nullopt;
    case RuntimePlatform::Other: return std::nullopt;
  }
  return std::nullopt;
}

bool isCutterBlade(const Collider3D& collider) { return collider.gameObject().getComponent<SwipeCutter>() != nullptr; }

}  // namespace

// Only the address is kept, so the profile must outlive the bomb.
Bomb::Bomb(const BombProfile& profile) : profile_(&profile) {}

void Bomb::onAdded() { platform = platformOf(services()); }

bool Bomb::paused() const { return isPaused(engine().scene(), profile_->pause); }

// fixedUpdate() uses this pointer unchecked, so the object must carry a CircleCollider2D by now.
void Bomb::start() { explosion_radius = gameObject().getComponent<CircleCollider2D>(); }

void Bomb::update() {
  if (tappedThisFrame()) OnMouseDown1();
}

bool Bomb::tappedThisFrame() const {
  std::optional<Vec2> at = pressBeganAt(engine().input(), platform);
  if (!at) return false;
  Ray3 ray = engine().camera().screenRay(*at);
  auto hit = engine().physics3d().raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), isCutterBlade);
  return hit && hit->collider->gameObject().name() == profile_->tapTarget;
}

void Bomb::OnMouseDown1() {
  // A press counts only in the frame it began, so a tap made while paused is dropped, not kept for
  // later.
  if (paused()) return;
  explosion_delay -= engine().time().deltaTime();
  engine().spawn(bombeffect, transform().position(), transform().rotation());
  spawnSoundObject(sound, gameObject());
  explosion = true;
}

void Bomb::fixedUpdate() {
  if (paused() || !explosion) return;
  // The limit is tested before growing, so the radius can pass it: from 0, with rate 0.4 and limit
  // 1, it goes 0.4, 0.8, 1.2, and the fourth step removes the bomb.
  if (current_radius < explosion_maxsize)
    current_radius += explosion_rate;
  else
    removeWithParent();
  explosion_radius->setRadius(current_radius);
}

// A bomb authored without a parent goes by itself; a `bomb1` that is already gone (another
// bomb took it) has nothing left to remove.
void Bomb::removeWithParent() {
  Transform* parent = transform().parent();
  engine().destroy(parent ? &parent->gameObject() : &gameObject());
  if (GameObject* linked = bomb1.get()) engine().destroy(linked);
}

void Bomb::onTriggerEnter2D(Collider2D& other) {
  if (!explosion) return;
  log::debugLine("True");
  const GameObject& touched = other.gameObject();
  Body2D* body = touched.getComponent<Body2D>();
  if (!body) return;
  Vec3 offset = touched.transform().position() - transform().position();
  // The offset is not normalised, so a body 2 units away gets twice the force of one at 1 unit.
  body->addForce(offset.xy() * kPush);
}

}  // namespace rw::game
