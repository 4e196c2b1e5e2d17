#include "platform/render/camera.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/field_codec.hpp"

namespace rw {

namespace {

WorldRect readPlayArea(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 4) codec::fail("[left, bottom, right, top]", value);
  WorldRect r{codec::number(value[0]), codec::number(value[1]), codec::number(value[2]), codec::number(value[3])};
  if (!(r.left < r.right && r.bottom < r.top))
    throw FieldError{"camera playArea must have left < right and bottom < top"};
  return r;
}

// Moves a view's centre `c` (`half` to each side) until [lo, hi] is inside the view. A rounding
// hair is left alone, so that a window the play area fits unmoved keeps its picture to the bit.
float slideToHold(float c, float half, float lo, float hi) {
  constexpr float kHair = 1e-4f;
  if (c - half > lo + kHair) return lo + half;
  if (c + half < hi - kHair) return hi - half;
  return c;
}

}  // namespace

Vec3 Camera::screenToWorld(Vec3 s) const {
  float ppu = pixelsPerUnit();
  Vec2 c = viewCentre();
  return {c.x + (s.x - width_ * 0.5f) / ppu, c.y + (s.y - height_ * 0.5f) / ppu, position.z + s.z};
}

Vec3 Camera::worldToScreen(Vec3 w) const {
  float ppu = pixelsPerUnit();
  Vec2 c = viewCentre();
  return {(w.x - c.x) * ppu + width_ * 0.5f, (w.y - c.y) * ppu + height_ * 0.5f, w.z - position.z};
}

WorldRect Camera::localPlayArea() const {
  if (playAreaFromPosition_) return *playAreaFromPosition_;
  const float halfWidth = halfHeight * kLayoutAspect;
  return {-halfWidth, -halfHeight, halfWidth, halfHeight};
}

void Camera::setPlayArea(std::optional<WorldRect> area) {
  playAreaFromPosition_.reset();
  if (area) playAreaFromPosition_ = area->moved({-position.x, -position.y});
}

Camera::Fit Camera::fit() const {
  const WorldRect area = localPlayArea();
  const float a = aspect();
  const float half = std::max({halfHeight, area.height() * 0.5f, area.width() * 0.5f / a});
  // Grown upwards from the authored bottom edge, then slid just far enough to hold the play area.
  Vec2 centre{position.x, position.y + half - halfHeight};
  const WorldRect shown = area.moved(position.xy());
  centre.x = slideToHold(centre.x, half * a, shown.left, shown.right);
  centre.y = slideToHold(centre.y, half, shown.bottom, shown.top);
  return {centre, half};
}

Ray3 Camera::screenRay(Vec2 s) const { return {screenToWorld({s.x, s.y, 0}), {0, 0, 1}}; }

void Camera::configure(const nlohmann::json& j) {
  reset();
  if (j.is_null()) return;
  if (!j.is_object()) codec::fail("a camera object", j);
  struct NoRefs : LoadContext {
    void deferObject(std::string, std::function<std::string(GameObject&)>) override {}
    std::shared_ptr<const ObjectTemplate> loadTemplate(const std::string&) override { return nullptr; }
    Services& services() override { return none; }
    Services none;
  } ctx;
  std::optional<WorldRect> playArea;
  for (auto& [key, value] : j.items()) {
    if (key == "position") FieldCodec<Vec3>::read(position, value, ctx);
    else if (key == "halfHeight") {
      halfHeight = codec::number(value);
      if (halfHeight <= 0) throw FieldError{"camera halfHeight must be above 0"};
    } else if (key == "playArea") {
      playArea = readPlayArea(value);
    } else if (key == "sky") {
      if (!value.is_array() || value.size() != 2) codec::fail("[top colour, bottom colour]", value);
      FieldCodec<Color>::read(skyTop, value[0], ctx);
      FieldCodec<Color>::read(skyBottom, value[1], ctx);
    } else {
      throw FieldError{"camera: unknown setting '" + key + "' (expected position, halfHeight, playArea, sky)"};
    }
  }
  setPlayArea(playArea);  // after the position, whichever order the file gives them in
}

}  // namespace rw
