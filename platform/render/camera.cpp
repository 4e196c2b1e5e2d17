#include "platform/render/camera.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.hpp"

namespace rw {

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
  for (auto& [key, value] : j.items()) {
    if (key == "position") FieldCodec<Vec3>::read(position, value, ctx);
    else if (key == "halfHeight") {
      halfHeight = codec::number(value);
      if (halfHeight <= 0) throw FieldError{"camera halfHeight must be above 0"};
    } else if (key == "sky") {
      if (!value.is_array() || value.size() != 2) codec::fail("[top colour, bottom colour]", value);
      FieldCodec<Color>::read(skyTop, value[0], ctx);
      FieldCodec<Color>::read(skyBottom, value[1], ctx);
    } else {
      throw FieldError{"camera: unknown setting '" + key + "' (expected position, halfHeight, sky)"};
    }
  }
}

}  // namespace rw
