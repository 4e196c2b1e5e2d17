/*
 * Tests the pure geometry behind 3D picking and triggers, with no engine or scene: closest points
 * between segments, rays against three shapes, 2D convex hulls and the swept touch test. Most
 * checks run from tables of named cases whose expected values can be worked out by hand. Several
 * cases sit just inside or just outside a limit, so a small error in a radius or an end test flips
 * the result.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/physics3d/geometry3d.hpp"
#include "platform/physics3d/swept_contact.hpp"

namespace rw {
namespace {

using namespace geometry3d;

float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) { return (closestPointOnSegment(p, a, b) - p).length(); }

// Covers the degenerate inputs as well: parallel segments, and segments whose two ends coincide.
// In the "ends nearest" case the infinite lines meet at (2, 0, 0), but the segments stop short of
// it, so the answer is the distance from (1, 0, 0) to (2, 1, 0), the square root of 2.
TEST(Geometry3D, SegmentToSegmentDistance) {
  struct Case {
    const char* what;
    Vec3 p0, p1, q0, q1;
    float distance;
  } cases[] = {
      {"crossing in a plane", {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0},
      {"skew, one above the other", {-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, 2},
      {"parallel, overlapping", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}, 1},
      {"parallel, nearly", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1.0001f, 0}, 1},
      {"collinear, apart", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}, 2},
      {"end facing the middle", {0, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}, {1, 3, 0}, 0.5f},
      {"ends nearest, not the lines", {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 5, 0}, std::sqrt(2.0f)},
      {"a point and a segment", {1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 1},
      {"two points", {0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs in both orders, since the distance must not depend on which segment comes
    // first.
    for (bool swapped : {false, true}) {
      SegmentClosest r = swapped ? closestBetweenSegments(c.q0, c.q1, c.p0, c.p1) : closestBetweenSegments(c.p0, c.p1, c.q0, c.q1);
      EXPECT_NEAR(r.distance, c.distance, 1e-4f);
      // The reported distance has to agree with the two points returned beside it, not just with
      // the table.
      EXPECT_NEAR((r.onFirst - r.onSecond).length(), r.distance, 1e-5f);
      // The points returned lie on their own segments.
      EXPECT_NEAR(distanceToSegment(r.onFirst, swapped ? c.q0 : c.p0, swapped ? c.q1 : c.p1), 0, 1e-5f);
      EXPECT_NEAR(distanceToSegment(r.onSecond, swapped ? c.p0 : c.q0, swapped ? c.p1 : c.q1), 0, 1e-5f);
    }
  }
}

enum class Kind { Sphere, Capsule, Box };

// A ray that starts inside a shape hits at distance 0, and a shape wholly behind the origin is a
// miss. For the cap case the ray passes 0.3 above the cap centre at y 1, so it enters at z =
// -sqrt(0.25 - 0.09) = -0.4, which is 4.6 from the start at z -5.
TEST(Geometry3D, RayAgainstSphereCapsuleAndBox) {
  // Sphere: centre 0, radius 1. Capsule: segment (0,-1,0)-(0,1,0), radius 0.5. Box: half size
  // (1, 0.5, 0.5) turned 90 degrees about z, so it reaches 0.5 along x and 1 along y.
  const std::optional<float> miss;
  struct Case {
    const char* what;
    Kind kind;
    Vec3 origin, direction;
    std::optional<float> distance;
  } cases[] = {
      {"sphere, head on", Kind::Sphere, {0, 0, -5}, {0, 0, 1}, 4.0f},
      {"sphere, grazed inside the rim", Kind::Sphere, {0.999f, 0, -5}, {0, 0, 1}, 5 - std::sqrt(1 - 0.999f * 0.999f)},
      {"sphere, missed by a hair", Kind::Sphere, {1.001f, 0, -5}, {0, 0, 1}, miss},
      {"sphere, from inside", Kind::Sphere, {0, 0.5f, 0}, {0, 0, 1}, 0.0f},
      {"sphere, behind the origin", Kind::Sphere, {0, 0, 5}, {0, 0, 1}, miss},
      {"capsule, side wall", Kind::Capsule, {0, 0, -5}, {0, 0, 1}, 4.5f},
      {"capsule, side missed by a hair", Kind::Capsule, {0.501f, 0, -5}, {0, 0, 1}, miss},
      {"capsule, cap beyond the wall", Kind::Capsule, {0, 1.3f, -5}, {0, 0, 1}, 4.6f},
      {"capsule, along the axis onto the tip", Kind::Capsule, {0, -5, 0}, {0, 1, 0}, 3.5f},
      {"capsule, parallel to the axis, off centre", Kind::Capsule, {0.3f, -5, 0}, {0, 1, 0}, 3.6f},
      {"capsule, parallel to the axis, missed by a hair", Kind::Capsule, {0.501f, -5, 0}, {0, 1, 0}, miss},
      {"capsule, from inside a cap", Kind::Capsule, {0, 1.2f, 0}, {1, 0, 0}, 0.0f},
      {"capsule, slanted onto the wall", Kind::Capsule, {-5, -5, 0}, {0.70710678f, 0.70710678f, 0}, 4.5f * std::sqrt(2.0f)},
      {"box, head on", Kind::Box, {0, 0, -5}, {0, 0, 1}, 4.5f},
      {"box, turned: 0.9 along x is outside", Kind::Box, {0.9f, 0, -5}, {0, 0, 1}, miss},
      {"box, turned: 0.9 along y is inside", Kind::Box, {0, 0.9f, -5}, {0, 0, 1}, 4.5f},
      {"box, parallel to a face, inside by a hair", Kind::Box, {0.499f, -5, 0}, {0, 1, 0}, 4.0f},
      {"box, parallel to a face, outside by a hair", Kind::Box, {0.501f, -5, 0}, {0, 1, 0}, miss},
      {"box, from inside", Kind::Box, {0.2f, 0.2f, 0.2f}, {0, 0, -1}, 0.0f},
      {"box, behind the origin", Kind::Box, {0, 0, 5}, {0, 0, 1}, miss},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<float> got;
    switch (c.kind) {
      case Kind::Sphere: got = raySphere(c.origin, c.direction, {}, 1); break;
      // The two points are the cap centres, so with radius 0.5 the tips reach y -1.5 and 1.5.
      case Kind::Capsule: got = rayCapsule(c.origin, c.direction, {0, -1, 0}, {0, 1, 0}, 0.5f); break;
      case Kind::Box: got = rayBox(c.origin, c.direction, {}, Quat::fromZ(90), {1, 0.5f, 0.5f}); break;
    }
    // This must stop the test on a mismatch, because the check below reads both values once one of
    // them is present.
    ASSERT_EQ(got.has_value(), c.distance.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.distance, 1e-4f);
    }
  }
}

// Hulls may shrink to a single point or a segment, and the distance must still work for them.
// Overlap of any kind counts as 0.
TEST(Geometry3D, HullDistanceHandlesPointsSegmentsAndNesting) {
  std::vector<Vec2> square = convexHull({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}, {2, 0}, {1, 0}});
  EXPECT_EQ(square.size(), 4u) << "inner, repeated and collinear points dropped";
  EXPECT_EQ(convexHull({{1, 1}, {1, 1}}).size(), 1u);
  EXPECT_EQ(convexHull({{0, 0}, {1, 1}, {3, 3}}).size(), 2u);
  EXPECT_FLOAT_EQ(hullDistance(square, {{3, 1}}), 1);
  EXPECT_FLOAT_EQ(hullDistance(square, {{1, 1}}), 0) << "a point inside";
  // No edges cross here, so edge-to-edge distance alone would give 1; containment has to be tested
  // too.
  EXPECT_FLOAT_EQ(hullDistance(convexHull({{-1, -1}, {3, -1}, {3, 3}, {-1, 3}}), square), 0) << "a square inside";
  EXPECT_FLOAT_EQ(hullDistance(square, {{-1, 3}, {3, 3}}), 1) << "a segment above";
  // Neither end of the segment lies in the square, so testing the end points for containment would
  // not be enough.
  EXPECT_FLOAT_EQ(hullDistance(square, {{-1, 1}, {3, 1}}), 0) << "a segment through";
}

// Shapes as the trigger test sees them.
CoreShape sphere(Vec3 c, float r) {
  // A shape is a set of core points widened by a radius; a sphere is one point.
  CoreShape s;
  s.points[0] = c;
  s.count = 1;
  s.radius = r;
  return s;
}
// The points are the cap centres, so the capsule reaches r beyond each of them.
CoreShape capsule(Vec3 a, Vec3 b, float r) {
  CoreShape s;
  s.points[0] = a;
  s.points[1] = b;
  s.count = 2;
  s.radius = r;
  return s;
}
CoreShape box(Vec3 c, Vec3 half, float zDegrees) {
  CoreShape s;
  Quat q = Quat::fromZ(zDegrees);
  // The three low bits of i choose the sign on x, y and z, which gives all eight corners: i = 5 is
  // (+x, -y, +z). They are turned about the centre, then moved to c.
  for (int i = 0; i < 8; ++i)
    s.points[static_cast<size_t>(i)] =
        c + q.rotate({(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
  s.count = 8;
  return s;
}

TEST(Geometry3D, SweptTouchFollowsBothShapesBetweenSteps) {
  // The cutter: a small sphere in front of the level; the rope: a thin upright capsule at z 0.
  auto cutter = [](float x, float y) { return sphere({x, y, -1.8f}, 0.15f); };
  // With its radius the rope reaches from y -2.1 to 2.1.
  const CoreShape rope = capsule({0, -2, 0}, {0, 2, 0}, 0.1f);
  struct Case {
    const char* what;
    CoreShape beforeA, nowA, beforeB, nowB;
    bool touches;
  } cases[] = {
      {"crosses the rope in one large step", cutter(-0.7f, 0), cutter(0.7f, 0), rope, rope, true},
      {"crosses near the tip", cutter(-0.7f, 2.2f), cutter(0.7f, 2.2f), rope, rope, true},
      {"passes 0.5 beyond the tip", cutter(-0.7f, 2.5f), cutter(0.7f, 2.5f), rope, rope, false},
      {"runs beside the rope, 0.5 away", cutter(0.5f, -3), cutter(0.5f, 3), rope, rope, false},
      {"stops short of the rope", cutter(-2, 0), cutter(-0.3f, 0), rope, rope, false},
      {"rests on the rope", cutter(0.2f, 1), cutter(0.2f, 1), rope, rope, true},
      {"moves along with a rope 0.5 away",
       cutter(0.5f, 0), cutter(1.5f, 0), rope, capsule({1, -2, 0}, {1, 2, 0}, 0.1f), false},
      {"a rope swinging across a still cutter",
       cutter(0, -1.5f), cutter(0, -1.5f), capsule({-1, -2, 0}, {0, 2, 0}, 0.1f), capsule({1, -2, 0}, {0, 2, 0}, 0.1f), true},
      {"a rope swinging above a still cutter",
       cutter(0, -2.6f), cutter(0, -2.6f), capsule({-1, -2, 0}, {0, 2, 0}, 0.1f), capsule({1, -2, 0}, {0, 2, 0}, 0.1f), false},
      {"a rope stretched onto a still cutter",
       cutter(0, -2.3f), cutter(0, -2.3f), rope, capsule({0, -2.5f, 0}, {0, 2, 0}, 0.1f), true},
      {"crosses a box turned 45 degrees near its corner",
       cutter(-2, 0.8f), cutter(2, 0.8f), box({}, {0.5f, 0.5f, 0.5f}, 45), box({}, {0.5f, 0.5f, 0.5f}, 45), true},
      {"passes above the corner of a box turned 45 degrees",
       cutter(-2, 0.9f), cutter(2, 0.9f), box({}, {0.5f, 0.5f, 0.5f}, 45), box({}, {0.5f, 0.5f, 0.5f}, 45), false},
      {"passes above an upright box at the same height",
       cutter(-2, 0.8f), cutter(2, 0.8f), box({}, {0.5f, 0.5f, 0.5f}, 0), box({}, {0.5f, 0.5f, 0.5f}, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the relative motion of the two shapes matters. When both move by 1 along x, the gap
    // stays 0.5 and there is no touch, though the cutter's path crosses the place where the rope
    // ends up.
    EXPECT_EQ(sweptTouch(c.beforeA, c.nowA, c.beforeB, c.nowB), c.touches);
    EXPECT_EQ(sweptTouch(c.beforeB, c.nowB, c.beforeA, c.nowA), c.touches) << "either side may be the moving one";
  }
}

}  // namespace
}  // namespace rw
