/*
 * Records where an object has been and draws the path as one tapering, fading stroke. advance()
 * drops old points, adds new ones and stores the time that draw() later measures ages against, so
 * it should run first in a frame.
 */
#include "platform/render/trail.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/transform.hpp"
#include "platform/render/mesh.hpp"

namespace rw {

void Trail::setTime(float seconds) {
  time_ = seconds;
  if (time_ <= 0) points_.clear();
}

void Trail::onLive(bool live) {
  points_.clear();
  WorldRenderer::onLive(live);
}

void Trail::advance(double now) {
  now_ = now;
  if (time_ <= 0) {
    points_.clear();
    return;
  }
  // Points are stored oldest first, so the expired ones form a prefix. This runs before the
  // emitting test, so a stopped trail still fades away.
  auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time_; });
  points_.erase(points_.begin(), expired);
  if (!emitting) return;
  Vec3 here = transform().position();
  if (points_.empty() || (here - points_.back().position).xy().length() >= minVertexDistance) points_.push_back({here, now});
}

Bounds Trail::bounds() const {
  Vec3 here = transform().position();
  Bounds b{here, {}};
  for (const Point& p : points_) b.encapsulate(p.position);
  float w = std::max(startWidth, endWidth);
  // `size` is the full extent, so adding the widest width leaves half of it on each side.
  b.size = b.size + Vec3{w, w, 0};
  return b;
}

void Trail::draw(RenderContext& ctx) {
  if (points_.empty() || time_ <= 0) return;
  // Oldest first, ending at the object itself.
  stroke_.clear();
  const float ppu = ctx.pixelsPerUnit();
  const Color tint = modulate(material.color, color);
  auto add = [&](Vec3 position, double born) {
    // With a time of 2, a point born 0.5 seconds ago has age 0.25, a quarter of the way from start
    // to end.
    float age = clamp01(static_cast<float>((now_ - born) / time_));
    stroke_.push_back({ctx.toScreen(position), std::max(lerp(startWidth, endWidth, age), 0.0f) * ppu * 0.5f,
                       modulate(tint, startColor.lerp(endColor, age)), 0});
  };
  for (const Point& p : points_) add(p.position, p.born);
  if (emitting) add(transform().position(), now_);
  // This also keeps the division by size - 1 below from being by zero.
  if (stroke_.size() < 2) return;
  Texture* texture = material.texture.get();
  if (texture)
    for (size_t i = 0; i < stroke_.size(); ++i) stroke_[i].u = static_cast<float>(i) / (stroke_.size() - 1);
  ctx.mesh(texture).stroke(stroke_, false);
}

void Trail::dumpState(nlohmann::json& out) const {
  WorldRenderer::dumpState(out);
  out["time"] = time_;
  out["pointCount"] = pointCount();
}

}  // namespace rw
