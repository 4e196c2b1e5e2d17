#pragma once
// The trigger-entry test: do two moving shapes touch between one physics step and the next,
// seen on the screen plane? Pure geometry, used by Physics3D::step.
#include <array>

#include "platform/core/math.hpp"

namespace rw {

// A collider's shape in world space, as the trigger test and the sweep see it: the convex hull
// of a few core points grown by a radius. A sphere is one point, a capsule the two ends of its
// segment, a box its eight corners with radius 0.
struct CoreShape {
  std::array<Vec3, 8> points{};
  int count = 0;
  float radius = 0;
};

// Largest overshoot of the sweep for shapes that turn or stretch during a step (world units).
constexpr float kSweepTolerance = 0.02f;

// Whether A and B touch at some moment while each goes from its `before` shape to its `now`
// shape, with z ignored (every shape reaches without end along the view axis). In between, each
// shape is the straight blend of the two. Exact for shapes that only move; shapes that turn or
// stretch are followed in up to 32 sub-steps, so a touch may be reported a little early
// (kSweepTolerance for ordinary motions, more for a long shape turning far in one step), never
// missed.
bool sweptTouch(const CoreShape& beforeA, const CoreShape& nowA, const CoreShape& beforeB, const CoreShape& nowB);

}  // namespace rw
