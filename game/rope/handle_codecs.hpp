#pragma once
// How the handles' own run-time values look in a dump (and read, for the few a scene may set).
#include "platform/app/platform_field.hpp"
#include "platform/render/render_codecs.hpp"
#include "platform/render/camera.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {

template <>
struct FieldCodec<Ray3> {
  static constexpr bool isRef = false;
  static const char* label() { return "{\"origin\": [x, y, z], \"direction\": [x, y, z]}"; }
  static void read(Ray3& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("origin") || !j.contains("direction")) codec::fail(label(), j);
    FieldCodec<Vec3>::read(v.origin, j["origin"], ctx);
    FieldCodec<Vec3>::read(v.direction, j["direction"], ctx);
  }
  static nlohmann::json write(const Ray3& v) {
    return {{"origin", FieldCodec<Vec3>::write(v.origin)}, {"direction", FieldCodec<Vec3>::write(v.direction)}};
  }
};

}  // namespace rw
