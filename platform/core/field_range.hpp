#pragma once
// Limits on number fields that the physics and the renderer cannot take every float for: a
// radius of 0 or 1e20 asserts inside Box2D, a box of 1e30 makes its body's position NaN.
//
//   limitField(type.info(), "radius", ranges::kSize);
//
// A scene value outside the range is refused like any other bad value, with file, object path
// and field.
#include <string_view>

namespace rw {

struct TypeInfo;

struct FieldRange {
  float least, most;
  bool aboveLeast = false;  // `least` itself is refused too
};

namespace ranges {
inline constexpr FieldRange kSize{0, 1e4f, true};         // sizes and radii of shapes and bodies
inline constexpr FieldRange kExtent{0, 1e4f};            // sizes that may be 0 (a sprite drawn at its image size, a circle that grows)
inline constexpr FieldRange kMass{0, 1e6f, true};
inline constexpr FieldRange kGravityScale{-1e4f, 1e4f};
inline constexpr FieldRange kSurfaceSpeed{-1e3f, 1e3f};  // units per second
}  // namespace ranges

// Every number the field holds after it is read (the number, or each of [x, y] and
// [x, y, z]) must lie in `range`. Throws std::logic_error for a field the type does not have.
void limitField(TypeInfo& type, std::string_view field, FieldRange range);

}  // namespace rw
