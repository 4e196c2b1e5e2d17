#include "game/actors/belt_tread.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/collider2d.hpp"

namespace rw::game {

namespace {

// How far from an end a mark starts to turn under: its width shrinks to 0 at the end itself.
constexpr float kTurnUnder = 0.3f;

// `x` brought into [-half, half) by whole lengths.
float wrapped(float x, float half) {
  float length = 2 * half;
  float into = std::fmod(x + half, length);
  if (into < 0) into += length;
  return into - half;
}

}  // namespace

float BeltTread::surfaceSpeed() const {
  const Collider2D* belt = gameObject().getComponent<Collider2D>();
  return belt ? belt->surfaceSpeed() : 0;
}

void BeltTread::update() {
  GameObject* marks = tread.get();
  if (!marks || length <= 0) return;
  float speed = surfaceSpeed();
  float half = length / 2;
  float step = speed * engine().time().deltaTime();
  float facing = speed < 0 ? -1.0f : 1.0f;
  for (Transform* mark : marks->transform().children()) {
    Vec3 p = mark->localPosition();
    p.x = wrapped(p.x + step, half);
    mark->setLocalPosition(p);
    // A mark's half width is under kTurnUnder / 2, so at this width it never reaches the end.
    float width = std::clamp((half - std::abs(p.x)) / kTurnUnder, 0.0f, 1.0f);
    Vec3 s = mark->localScale();
    mark->setLocalScale({facing * width, s.y, s.z});
  }
}

}  // namespace rw::game
