#pragma once
// Scene-file reading of a PolygonCollider2D outline: an array of [x, y] points that must make a
// convex polygon; anything else fails the load with what is wrong. Include only where types are
// registered (it brings the full JSON header).
#include "platform/physics2d/polygon_collider2d.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {

template <>
struct FieldCodec<ConvexOutline> {
  static constexpr bool isRef = false;
  static const char* label() { return "convex outline [[x, y], ...] of 3 to 8 points"; }
  static void read(ConvexOutline& v, const nlohmann::json& j, LoadContext& ctx) {
    std::vector<Vec2> points;
    FieldCodec<std::vector<Vec2>>::read(points, j, ctx);
    std::string problem = ConvexOutline::problem(points);
    if (!problem.empty()) throw FieldError{problem};
    v.points = std::move(points);
  }
  static nlohmann::json write(const ConvexOutline& v) { return FieldCodec<std::vector<Vec2>>::write(v.points); }
};

}  // namespace rw
