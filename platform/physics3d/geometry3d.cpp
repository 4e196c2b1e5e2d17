/*
 * Solves ray hits against spheres, capsules and boxes, and nearest distances between segments and
 * flat convex outlines. The sphere and the capsule's side wall both reduce to one quadratic
 * solver, and a capsule takes the nearest hit among its two end spheres and that wall. Outlines
 * must pass through convexHull before hullDistance, whose inside test relies on the
 * counter-clockwise order; the distance itself comes from the segment routine, edge against edge.
 */
#include "platform/physics3d/geometry3d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rw::geometry3d {

namespace {

constexpr float kTiny = 1e-12f;

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Smallest root t >= 0 of a t^2 + 2 b t + c = 0, when the origin lies outside (c > 0).
std::optional<float> firstRoot(float a, float b, float c) {
  // With 2b as the middle coefficient the factors of 2 and 4 cancel. A sphere of radius 1 whose
  // centre lies 5 ahead gives a = 1, b = -5, c = 24, so disc is 1 and t is 4.
  float disc = b * b - a * c;
  if (disc < 0 || a <= kTiny) return std::nullopt;
  float t = (-b - std::sqrt(disc)) / a;
  if (t < 0) return std::nullopt;
  return t;
}

std::optional<float> nearer(std::optional<float> a, std::optional<float> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

Vec3 closestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = ab.sqrLength();
  // Guards the division below, which a zero-length segment would turn into 0 / 0.
  if (len2 <= kTiny) return a;
  return a + ab * clamp((p - a).dot(ab) / len2, 0, 1);
}

SegmentClosest closestBetweenSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
  Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = d1.sqrLength(), e = d2.sqrLength(), f = d2.dot(r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) {
    // both are points
  } else if (a <= kTiny) {
    t = clamp(f / e, 0, 1);
  } else {
    float c = d1.dot(r);
    if (e <= kTiny) {
      s = clamp(-c / a, 0, 1);
    } else {
      float b = d1.dot(d2);
      float denom = a * e - b * b;
      // Nearly parallel: any s will do, the clamps below find its partner.
      s = denom > 1e-6f * a * e ? clamp((b * f - c * e) / denom, 0, 1) : 0;
      // The best t for the chosen s, on the endless line of the second segment. If it falls
      // outside 0 to 1, t is pinned to that end and s must be solved again for the pinned point,
      // since the earlier s belonged to another t.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = clamp(-c / a, 0, 1);
      } else if (t > 1) {
        t = 1;
        s = clamp((b - c) / a, 0, 1);
      }
    }
  }
  SegmentClosest out;
  out.onFirst = p0 + d1 * s;
  out.onSecond = q0 + d2 * t;
  out.distance = (out.onFirst - out.onSecond).length();
  return out;
}

std::optional<float> raySphere(Vec3 origin, Vec3 direction, Vec3 centre, float radius) {
  Vec3 w = origin - centre;
  float c = w.sqrLength() - radius * radius;
  if (c <= 0) return 0.0f;
  return firstRoot(1.0f, w.dot(direction), c);
}

std::optional<float> rayCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius) {
  // The inside case is settled first because the tests below look only for the outer surface.
  if ((closestPointOnSegment(origin, a, b) - origin).sqrLength() <= radius * radius) return 0.0f;
  std::optional<float> best = nearer(raySphere(origin, direction, a, radius), raySphere(origin, direction, b, radius));
  Vec3 axis = b - a;
  float length = axis.length();
  if (length <= 1e-6f) return best;
  axis = axis / length;
  // The side wall: the ray's distance from the axis line, with the axial part taken out.
  Vec3 w = origin - a;
  Vec3 u = direction - axis * direction.dot(axis);
  Vec3 v = w - axis * w.dot(axis);
  // A ray parallel to the axis has no sideways part, so firstRoot rejects it and the end spheres
  // alone decide. The same happens when the origin is within the endless cylinder but beyond a
  // cap: the first root is then behind the origin.
  if (auto t = firstRoot(u.sqrLength(), u.dot(v), v.sqrLength() - radius * radius)) {
    float along = (w + direction * *t).dot(axis);
    // The cylinder has no ends of its own, so a hit counts only between a and b.
    if (along >= 0 && along <= length) best = nearer(best, t);
  }
  return best;
}

std::optional<float> rayBox(Vec3 origin, Vec3 direction, Vec3 centre, Quat rotation, Vec3 halfExtents) {
  Quat toLocal = rotation.inverse();
  Vec3 o = toLocal.rotate(origin - centre);
  Vec3 d = toLocal.rotate(direction);
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  const float hs[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  // Starting enter at 0 gives distance 0 from inside and drops boxes behind the origin. For a half
  // size of 1, an origin at -5 facing +x gives 4 and 6, a hit at 4; an origin at 5 gives -6 and
  // -4, so enter exceeds leave.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    float h = std::fabs(hs[i]);
    if (std::fabs(ds[i]) < 1e-9f) {
      if (std::fabs(os[i]) > h) return std::nullopt;  // parallel to this slab and outside it
      continue;
    }
    float t1 = (-h - os[i]) / ds[i], t2 = (h - os[i]) / ds[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

std::vector<Vec2> convexHull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Equal points are neighbours only after the sort, which unique depends on.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  // Andrew's monotone chain: lower hull left to right, then upper hull back.
  std::vector<Vec2> hull(2 * points.size());
  size_t k = 0;
  auto turnsLeft = [&](Vec2 p) { return (hull[k - 1] - hull[k - 2]).cross(p - hull[k - 2]) > 0; };
  for (Vec2 p : points) {
    while (k >= 2 && !turnsLeft(p)) --k;
    hull[k++] = p;
  }
  // Keeps the pops of the upper pass from removing the rightmost point, where the lower hull
  // ended.
  size_t lower = k + 1;
  for (size_t i = points.size() - 1; i-- > 0;) {
    while (k >= lower && !turnsLeft(points[i])) --k;
    hull[k++] = points[i];
  }
  // The upper pass ends on the starting point again, so the last entry is dropped. Points (0,0),
  // (1,0), (2,0) leave (0,0), (2,0), (0,0), cut to the two ends.
  hull.resize(k - 1);
  return hull;
}

namespace {

bool insideHull(Vec2 p, const std::vector<Vec2>& hull) {
  if (hull.size() < 3) return false;
  for (size_t i = 0; i < hull.size(); ++i) {
    Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    // A point on an edge gives 0 and counts as inside.
    if ((b - a).cross(p - a) < 0) return false;
  }
  return true;
}

// Calls f(start, end) for every edge; a single point is one edge of zero length.
template <class F>
void forEachEdge(const std::vector<Vec2>& hull, F&& f) {
  if (hull.size() <= 2) {
    if (!hull.empty()) f(hull.front(), hull.back());
    return;
  }
  for (size_t i = 0; i < hull.size(); ++i) f(hull[i], hull[(i + 1) % hull.size()]);
}

}  // namespace

float hullDistance(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  // Edge distances alone would miss an outline lying wholly within the other, whose edges never
  // meet. Crossing outlines with no corner inside each other are caught by the edge pass instead.
  // An empty hull has no edges, so the result is then infinity.
  for (Vec2 p : b)
    if (insideHull(p, a)) return 0;
  for (Vec2 p : a)
    if (insideHull(p, b)) return 0;
  float best = std::numeric_limits<float>::infinity();
  forEachEdge(a, [&](Vec2 a0, Vec2 a1) {
    forEachEdge(b, [&](Vec2 b0, Vec2 b1) {
      best = std::min(best, closestBetweenSegments(Vec3(a0), Vec3(a1), Vec3(b0), Vec3(b1)).distance);
    });
  });
  return best;
}

}  // namespace rw::geometry3d
