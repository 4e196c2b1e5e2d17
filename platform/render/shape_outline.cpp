/*
 * Builds closed outlines as lists of points around the origin, from half-extents h, and grows or
 * shrinks an existing outline. The shape builders append to out and go counter-clockwise with y
 * up, while offset replaces what out held. The closing edge from last point to first is implied,
 * so the first point is not repeated.
 */
#include "platform/render/shape_outline.hpp"

#include <algorithm>
#include <cmath>

namespace rw::outline {

int segmentsFor(float radiusPixels, float sweep) {
  // Chords that stray at most 0.3 pixels from the true arc: smooth on screen, and few, since
  // every segment costs triangles.
  constexpr float kError = 0.3f;
  // A radius of 100 gives a step of about 0.155 radians, so a full circle takes 41 segments. Small
  // radii are held to steps of at most an eighth of a turn.
  float r = std::max(radiusPixels, 1.0f);
  float step = 2.0f * std::acos(std::max(1.0f - kError / r, -1.0f));
  int n = static_cast<int>(std::ceil(std::fabs(sweep) / std::max(step, 1e-3f)));
  int least = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 4))));
  return std::clamp(n, least, 128);
}

void ellipse(std::vector<Vec2>& out, Vec2 h, int segments) {
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / segments;
    out.push_back({std::cos(a) * h.x, std::sin(a) * h.y});
  }
}

void roundedBox(std::vector<Vec2>& out, Vec2 h, float radius, int segmentsPerCorner) {
  radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  if (radius <= 1e-5f) {
    out.insert(out.end(), {{h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}, {h.x, -h.y}});
    return;
  }
  const Vec2 centres[4] = {{h.x - radius, h.y - radius}, {-h.x + radius, h.y - radius},
                           {-h.x + radius, -h.y + radius}, {h.x - radius, -h.y + radius}};
  segmentsPerCorner = std::max(segmentsPerCorner, 1);
  const size_t first = out.size();
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= segmentsPerCorner; ++i) {
      // Corner c covers the quarter turn starting at c * 90 degrees, both ends included, so the
      // straight sides are simply the gaps between corners.
      float a = kPi * 0.5f * (c + static_cast<float>(i) / segmentsPerCorner);
      Vec2 p = centres[c] + Vec2{std::cos(a), std::sin(a)} * radius;
      // Fully round sides make neighbouring corners meet: keep one point there.
      if (out.size() > first && (out.back() - p).sqrLength() < 1e-10f) continue;
      out.push_back(p);
    }
  // The last corner may end where the first began, for example when the radius equals both
  // half-extents.
  if (out.size() > first + 1 && (out.back() - out[first]).sqrLength() < 1e-10f) out.pop_back();
}

void capsule(std::vector<Vec2>& out, Vec2 h, int segmentsPerEnd) {
  // Each round end is made of two corners, hence half the segments for each.
  roundedBox(out, h, std::min(h.x, h.y), std::max(segmentsPerEnd / 2, 1));
}

// The input must not view out, which is cleared before the points are read.
void offset(std::span<const Vec2> in, Vec2 centre, float amount, std::vector<Vec2>& out) {
  out.clear();
  const size_t n = in.size();
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += in[i].cross(in[(i + 1) % n]);
  const float orient = area >= 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = in[i], prev = p, next = p;
    // Steps over coincident neighbours, which would give an edge without direction.
    for (size_t k = 1; k < n && (prev - p).sqrLength() < 1e-8f; ++k) prev = in[(i + n - k) % n];
    for (size_t k = 1; k < n && (next - p).sqrLength() < 1e-8f; ++k) next = in[(i + k) % n];
    Vec2 e0 = (p - prev).normalized(), e1 = (next - p).normalized();
    Vec2 n0 = Vec2{e0.y, -e0.x} * orient, n1 = Vec2{e1.y, -e1.x} * orient;
    Vec2 m = (n0 + n1).normalized();
    if (m.sqrLength() == 0) m = n1;
    // Moving along the corner's bisector needs more than amount to shift both edges by it: at a
    // right angle, 2 becomes 2 / 0.707 = 2.83. The 0.3 floor limits spikes at sharp corners to
    // 3.33 times amount.
    float move = amount / std::max(m.dot(n1), 0.3f);
    // When shrinking, a point moves at most 90% of its distance to centre.
    if (move < 0) move = std::max(move, -(p - centre).length() * 0.9f);
    out.push_back(p + m * move);
  }
}

}  // namespace rw::outline
