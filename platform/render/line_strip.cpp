/*
 * Turns a list of 3D points into one screen-space stroke. draw() walks the line twice: first to
 * project the points and add up distances, then to turn each distance into width, colour and
 * texture coordinate, which needs the total length. The result goes to the context's mesh. Points
 * reach the list through the setters or the scene fields, and onAttach() settles the requested
 * count.
 */
#include "platform/render/line_strip.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/transform.hpp"
#include "platform/render/mesh.hpp"

namespace rw {

LineStrip::LineStrip() : material(Material::rope()) {}

void LineStrip::onAttach() {
  // A count from the scene wins over the number of points given: five points with a count of 3
  // lose the last two. Left at -1, the list stays as it is.
  if (requestedCount_ >= 0) points_.resize(static_cast<size_t>(requestedCount_));
  requestedCount_ = positionCount();
}

void LineStrip::setPositionCount(int count) {
  points_.resize(static_cast<size_t>(std::max(count, 0)));
  requestedCount_ = positionCount();
}

void LineStrip::setPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = position;
}

Vec3 LineStrip::position(int index) const {
  return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : Vec3{};
}

Vec3 LineStrip::worldPoint(size_t i) const {
  return useWorldSpace ? points_[i] : transform().transformPoint(points_[i]);
}

Bounds LineStrip::bounds() const {
  if (points_.empty()) return {transform().position(), {}};
  Bounds b{worldPoint(0), {}};
  for (size_t i = 1; i < points_.size(); ++i) b.encapsulate(worldPoint(i));
  // The wider end is added in x and y so that the thickness of the line is inside the bounds too.
  float w = std::max(startWidth, endWidth);
  b.size = b.size + Vec3{w, w, 0};
  return b;
}

void LineStrip::draw(RenderContext& ctx) {
  const size_t n = points_.size();
  if (n == 0) return;
  Texture* texture = material.texture.get();
  const bool tile = texture && material.textureMode == TextureMode::Tile;

  // Distances along the line give each point its share of the width and colour ramps.
  stroke_.clear();
  float total = 0;
  Vec3 prev = worldPoint(0);
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = worldPoint(i);
    // Only x and y count, since the line is seen flat; depth between points does not use up
    // texture. The running distance is parked in `u` until the second pass.
    total += (p - prev).xy().length();
    stroke_.push_back({ctx.toScreen(p), 0, {}, total});
    prev = p;
  }
  float repeat = material.tileLength;
  // The repeat follows the mean width times the texture's aspect. Width 0.1 with the 48 by 24 rope
  // texture gives 0.2 world units per repeat.
  if (tile && repeat <= 0)
    repeat = std::max((startWidth + endWidth) * 0.5f, 1e-3f) * texture->width() / std::max(texture->height(), 1);
  const Color tint = modulate(material.color, color);
  const float ppu = ctx.pixelsPerUnit();
  for (size_t i = 0; i < n; ++i) {
    StrokePoint& s = stroke_[i];
    float along = s.u;
    // When all points coincide there is no length to share out, so the index decides, and a lone
    // point takes the start values.
    float t = total > 0 ? along / total : (n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f);
    s.halfWidth = std::max(lerp(startWidth, endWidth, t), 0.0f) * ppu * 0.5f;
    s.color = modulate(tint, startColor.lerp(endColor, t));
    s.u = !texture ? 0 : (tile ? along / std::max(repeat, 1e-4f) : t);
  }
  ctx.mesh(texture).stroke(stroke_, false, tile);
}

void LineStrip::dumpState(nlohmann::json& out) const {
  WorldRenderer::dumpState(out);
  nlohmann::json points = nlohmann::json::array();
  for (Vec3 p : points_) points.push_back({p.x, p.y, p.z});
  out["points"] = points;
  out["positionCount"] = positionCount();
  out["startWidth"] = startWidth;
  out["endWidth"] = endWidth;
}

}  // namespace rw
