#pragma once
// The small geometric routines behind 3D ray casts and trigger entries. Pure functions on
// plain values: no engine, no colliders.
//
// Ray functions take a unit direction and return the distance along the ray to the first point
// of the shape, or nullopt when the ray misses it. A ray that starts inside (or on) a shape hits
// it at distance 0. Shapes behind the origin are missed.
#include <optional>
#include <vector>

#include "platform/core/math.hpp"

namespace rw::geometry3d {

struct SegmentClosest {
  Vec3 onFirst;
  Vec3 onSecond;
  float distance = 0;
};

// The point of segment a-b nearest to p; a zero-length segment is the point a.
Vec3 closestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);
// The nearest pair of points between segments p0-p1 and q0-q1 (either may have zero length).
// Parallel segments give one of their nearest pairs.
SegmentClosest closestBetweenSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);

std::optional<float> raySphere(Vec3 origin, Vec3 direction, Vec3 centre, float radius);
// The capsule of all points within `radius` of segment a-b.
std::optional<float> rayCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius);
// An oriented box: its centre, rotation and half of its size along each local axis.
std::optional<float> rayBox(Vec3 origin, Vec3 direction, Vec3 centre, Quat rotation, Vec3 halfExtents);

// Convex outlines in a plane.
// The convex hull, counter-clockwise, without repeated or collinear points. One point for a
// set of equal points, two for points on a line.
std::vector<Vec2> convexHull(std::vector<Vec2> points);
// Distance between two hulls as convexHull returns them; 0 when they overlap or one holds the
// other.
float hullDistance(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

}  // namespace rw::geometry3d
