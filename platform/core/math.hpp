/*
 * Does the arithmetic for positions, directions, rotations and colours on plain floats, passed
 * around by value with no shared state. Vector operators return new values, while the compound
 * forms change the left side. Rotations are built from degrees, combined with * and applied with
 * rotate, which relies on unit length. Equality is exact on these types, with no tolerance for
 * rounding.
 */
#pragma once
// Small value types shared by every subsystem: vectors, a rotation quaternion, a colour.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace rw {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Positive when o lies counterclockwise of this vector, with y up: (1, 0) with (0, 1) gives 1.
  constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
  constexpr float sqrLength() const { return x * x + y * y; }
  float length() const { return std::sqrt(sqrLength()); }
  // A vector too short to divide by gives (0, 0) instead of infinities or NaN, so the result is
  // not always of length 1.
  Vec2 normalized() const { float l = length(); return l > 1e-9f ? *this / l : Vec2{}; }
  // A quarter turn counterclockwise with y up: (1, 0) becomes (0, 1).
  constexpr Vec2 perp() const { return {-y, x}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 passes where a Vec3 is expected and lands at z 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters: x cross y is z, y cross x is -z.
  constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(sqrLength()); }
  Vec3 normalized() const { float l = length(); return l > 1e-9f ? *this / l : Vec3{}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Unit quaternion. Euler angles are degrees, applied z, then x, then y (as level editors
// of this kind of game report them), so a pure z angle is the 2D rotation.
struct Quat {
  // The default is no rotation; four zeros would not be a unit quaternion.
  float x = 0, y = 0, z = 0, w = 1;
  static Quat identity() { return {}; }
  static Quat fromEuler(Vec3 degrees);
  static Quat fromAxisAngle(Vec3 axis, float degrees);
  static Quat fromZ(float degrees) { return fromEuler({0, 0, degrees}); }
  Vec3 toEuler() const;  // degrees, each in [0, 360)
  // Reads 0 when x is near plus or minus 90, where toEuler gives the whole turn to y.
  float zDegrees() const { return toEuler().z; }
  // The right-hand side turns first: for unit quaternions (a * b).rotate(v) equals
  // a.rotate(b.rotate(v)), up to rounding.
  Quat operator*(const Quat& o) const;
  Vec3 rotate(Vec3 v) const;
  // The conjugate, which is the inverse only at unit length.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  // q and its negation turn a vector alike but compare unequal.
  bool operator==(const Quat&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // "#rrggbb" or "#rrggbbaa"; nullopt for anything else.
  static std::optional<Color> parse(std::string_view text);
  // Writes eight digits, alpha included: white is #ffffffff.
  std::string hex() const;
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // t is not clamped: from 0 to 1, a t of 1.5 gives 1.5.
  Color lerp(Color o, float t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t}; }
  bool operator==(const Color&) const = default;
};

// NaN fails both comparisons and comes back as it is.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace rw
