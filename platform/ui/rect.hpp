#pragma once
// Screen rectangles of the UI and the GUI pass: pixels, origin at the top-left, y down. The type
// is the drawing layer's own Rect, so a GUI rectangle goes straight to the draw calls.
#include "platform/core/math.hpp"
#include "platform/render/draw.hpp"

namespace rw {

constexpr Vec2 center(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// The rectangle grown (or, for negative `d`, shrunk) by `d` pixels on every side.
constexpr Rect inflate(const Rect& r, float d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

// `r` scaled by `s` about the point `about`.
constexpr Rect scaleAbout(const Rect& r, Vec2 about, float s) {
  return {about.x + (r.x - about.x) * s, about.y + (r.y - about.y) * s, r.w * s, r.h * s};
}

constexpr bool operator==(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace rw
