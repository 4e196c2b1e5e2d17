/*
 * Carries out the rotation and colour arithmetic. Euler angles become a quaternion by multiplying
 * three single-axis turns, and toEuler undoes exactly that order, so the two must change together.
 * Colours go between hex text and floats from 0 to 1, one byte a channel.
 */
#include "platform/core/math.hpp"

#include <cstdio>

namespace rw {

Quat Quat::fromAxisAngle(Vec3 axis, float degrees) {
  Vec3 a = axis.normalized();
  // A quaternion holds half the angle: 90 degrees about z gives (0, 0, 0.7071, 0.7071).
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::fromEuler(Vec3 d) {
  // z first, then x, then y: q = qy * qx * qz
  Quat qx = fromAxisAngle({1, 0, 0}, d.x);
  Quat qy = fromAxisAngle({0, 1, 0}, d.y);
  Quat qz = fromAxisAngle({0, 0, 1}, d.z);
  return (qy * qx * qz).normalized();
}

static float wrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 arrives here as -90 and becomes 270.
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0;  // keep -0.0001 from printing as 360
  return r;
}

Vec3 Quat::toEuler() const {
  // Inverse of fromEuler's y * x * z order.
  float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // Within about 0.26 degrees of x at plus or minus 90, the y and z turns nearly share an axis, so
  // y takes the whole turn and z is 0. This also keeps asin from arguments that rounding pushed
  // past 1.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(kPi / 2, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  // Short form of q * v * inverse(q), right only for a unit quaternion.
  Vec3 t = u.cross(v) * 2.0f;
  return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-9f) return {};
  return {x / l, y / l, z / l, w / l};
}

std::optional<Color> Color::parse(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  float channel[4] = {1, 1, 1, 1};
  // Seven characters give three pairs and leave alpha at 1.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = nibble(text[1 + i * 2]), lo = nibble(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

std::string Color::hex() const {
  // Adding 0.5 rounds to nearest, so 0.5 becomes 128 (hex 80) and parsed bytes come back
  // unchanged.
  auto byte = [](float v) { return static_cast<unsigned>(clamp01(v) * 255.0f + 0.5f); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

}  // namespace rw
