#include "game/sandbox/sandbox_behaviours.hpp"

#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/render/trail.hpp"
#include "platform/core/type_builder.hpp"

namespace rw::game {

void RopeBetween::update() {
  auto* line = gameObject().getComponent<LineStrip>();
  if (!line || !from || !to) return;
  line->setPositionCount(2);
  line->setPosition(0, from->transform().position());
  line->setPosition(1, to->transform().position());
}

void FollowPointer::start() {
  if (auto* trail = gameObject().getComponent<Trail>()) trailTime_ = trail->time();
}

void FollowPointer::update() {
  Engine& e = engine();
  auto* trail = gameObject().getComponent<Trail>();
  bool held = e.input().buttonHeld();
  if (!held) {
    if (trail) trail->setTime(0);
    wasHeld_ = false;
    return;
  }
  Vec3 world = e.camera().screenToWorld(e.input().mousePosition());
  transform().setPosition({world.x, world.y, depth});
  // The trail comes back one frame after the jump to the press point.
  if (trail && wasHeld_) trail->setTime(trailTime_);
  wasHeld_ = true;
}

void CrateDropper::Drop() {
  // A fixed stride over the drop band, so crates land in different places but every run
  // drops them in the same ones.
  float t = static_cast<float>((dropped_++ * 7) % 16) / 15.0f;
  Vec3 at{minX + (maxX - minX) * t, height, 0};
  engine().spawn(crate, at, Quat::fromZ(static_cast<float>(dropped_ * 23 % 90)));
}

void registerSandboxTypes() {
  auto& registry = TypeRegistry::instance();
  registry.add<RopeBetween>("RopeBetween").field("from", &RopeBetween::from).field("to", &RopeBetween::to);
  registry.add<FollowPointer>("FollowPointer").field("depth", &FollowPointer::depth);
  registry.add<CrateDropper>("CrateDropper")
      .field("crate", &CrateDropper::crate)
      .field("minX", &CrateDropper::minX)
      .field("maxX", &CrateDropper::maxX)
      .field("height", &CrateDropper::height)
      .op("Drop", &CrateDropper::Drop);
}

}  // namespace rw::game
