/*
 * Decides whether a list of points is a convex outline and turns an accepted one into a Box2D
 * polygon. The same check runs twice: on the local points when code sets them, and on the offset
 * and scaled points when the shape is described, since scaling can spoil a good outline. The first
 * failure throws and the second is handed back as text in the spec.
 */
#include "platform/physics2d/polygon_collider2d.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/core/game_object.hpp"
#include "platform/physics2d/world2d.hpp"

namespace rw {

namespace {

// Box2D welds points closer than this and then finds too few corners.
constexpr float kMinGap = 0.5f * b2_linearSlop;

std::string pointName(size_t i) { return "point " + std::to_string(i + 1); }

}  // namespace

std::string ConvexOutline::problem(const std::vector<Vec2>& points) {
  size_t n = points.size();
  if (n < 3 || n > kMaxPoints)
    return "a polygon needs 3 to " + std::to_string(kMaxPoints) + " points, got " + std::to_string(n) +
           (n > kMaxPoints ? " (split it into several PolygonCollider2D)" : "");
  // All pairs are compared, not just neighbours. This also ensures that no edge has zero length in
  // the corner tests below.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if ((points[i] - points[j]).length() < kMinGap) return pointName(i) + " and " + pointName(j) + " are the same point";

  int turnSign = 0;
  float turning = 0, doubleArea = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    Vec2 in = b - a, out = c - b;
    float cross = in.cross(out);
    // The cross product is both lengths times the sine of the turn, so this limit is on the angle
    // and does not depend on the outline's size.
    if (std::fabs(cross) > 1e-6f * in.length() * out.length()) {  // collinear corners are fine
      int sign = cross > 0 ? 1 : -1;
      if (turnSign == 0) turnSign = sign;
      if (sign != turnSign)
        return "the outline is concave at " + pointName((i + 1) % n) +
               " (only convex outlines work: split it into several PolygonCollider2D)";
    }
    // The unit square turns pi/2 four times, 2 pi in all, with a doubled area of 2; clockwise both
    // are negative, hence the absolute values below. A five-pointed star turns 144 degrees five
    // times, 4 pi in all.
    turning += std::atan2(cross, in.dot(out));
    doubleArea += a.cross(b);
  }
  if (turnSign == 0 || std::fabs(doubleArea) < 2 * kMinGap * kMinGap) return "the points lie on one line";
  // A star turns the same way at every corner but goes round more than once.
  if (std::fabs(turning) > 2 * kPi + 0.01f) return "the outline crosses itself";
  return "";
}

// The check comes before the assignment, so a refused outline leaves the old one in place.
void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  std::string problem = ConvexOutline::problem(points);
  if (!problem.empty()) throw std::invalid_argument("PolygonCollider2D on '" + gameObject().path() + "': " + problem);
  outline_.points = std::move(points);
  shapeChanged();
}

void PolygonCollider2D::describeShape(ShapeSpec& out, Vec2 scale) const {
  out.isCircle = false;
  std::vector<Vec2> scaled;
  scaled.reserve(outline_.points.size());
  // The offset is scaled along with the point: (0.5, 0.5) with offset (1, 0) and scale (2, 1)
  // becomes (3, 0.5). A mirroring scale reverses the winding, which the check accepts.
  for (Vec2 p : outline_.points) scaled.push_back(scaledBy(p + offset, scale));
  // A scale that squashes the outline flat leaves nothing Box2D can build.
  out.problem = ConvexOutline::problem(scaled);
  if (!out.problem.empty()) {
    out.problem = "scaled by (" + std::to_string(scale.x) + ", " + std::to_string(scale.y) + "): " + out.problem;
    return;
  }
  // The fixed array is large enough because the check above refuses more than kMaxPoints.
  b2Vec2 vertices[ConvexOutline::kMaxPoints];
  for (size_t i = 0; i < scaled.size(); ++i) vertices[i] = toB2(scaled[i]);
  out.polygon.Set(vertices, static_cast<int32>(scaled.size()));
}

}  // namespace rw
