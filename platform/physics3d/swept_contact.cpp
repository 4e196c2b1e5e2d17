#include "platform/physics3d/swept_contact.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics3d/geometry3d.hpp"

namespace rw {

namespace {

constexpr int kMaxSubSteps = 32;

Vec2 centreOf(const CoreShape& s) {
  Vec2 sum;
  for (int i = 0; i < s.count; ++i) sum += s.points[static_cast<size_t>(i)].xy();
  return s.count > 0 ? sum / static_cast<float>(s.count) : Vec2{};
}

CoreShape blend(const CoreShape& from, const CoreShape& to, float t) {
  CoreShape out = to;
  for (size_t i = 0; i < static_cast<size_t>(to.count); ++i) out.points[i] = from.points[i] + (to.points[i] - from.points[i]) * t;
  out.radius = lerp(from.radius, to.radius, t);
  return out;
}

// How far any core point moves beyond the shape's own shift, plus the change of radius: the
// part of the motion that a straight sweep of start and end does not follow exactly.
float turnAndStretch(const CoreShape& from, const CoreShape& to) {
  Vec2 shift = centreOf(to) - centreOf(from);
  float most = std::fabs(to.radius - from.radius);
  for (size_t i = 0; i < static_cast<size_t>(to.count); ++i)
    most = std::max(most, (to.points[i].xy() - from.points[i].xy() - shift).length());
  return most;
}

// Outline on the screen plane of a shape at two moments, the second one moved back by `undo`.
std::vector<Vec2> sweptOutline(const CoreShape& start, const CoreShape& end, Vec2 undo) {
  std::vector<Vec2> points;
  for (int i = 0; i < start.count; ++i) points.push_back(start.points[static_cast<size_t>(i)].xy());
  for (int i = 0; i < end.count; ++i) points.push_back(end.points[static_cast<size_t>(i)].xy() - undo);
  return geometry3d::convexHull(std::move(points));
}

}  // namespace

namespace {

// The test on one slice [t0, t1] of the step: seen from B, which then only turns or stretches,
// A sweeps the hull of its two shapes. Never misses a touch within the slice.
bool touchesWithin(const CoreShape& startA, const CoreShape& nowA, const CoreShape& startB, const CoreShape& nowB,
                   float t0, float t1) {
  CoreShape a0 = blend(startA, nowA, t0), a1 = blend(startA, nowA, t1);
  CoreShape b0 = blend(startB, nowB, t0), b1 = blend(startB, nowB, t1);
  Vec2 shiftB = centreOf(b1) - centreOf(b0);
  float reach = std::max(a0.radius, a1.radius) + std::max(b0.radius, b1.radius);
  return geometry3d::hullDistance(sweptOutline(a0, a1, shiftB), sweptOutline(b0, b1, shiftB)) <= reach;
}

}  // namespace

bool sweptTouch(const CoreShape& beforeA, const CoreShape& nowA, const CoreShape& beforeB, const CoreShape& nowB) {
  // A shape whose point count changed has no usable start: test it where it is now.
  const CoreShape& startA = beforeA.count == nowA.count ? beforeA : nowA;
  const CoreShape& startB = beforeB.count == nowB.count ? beforeB : nowB;
  // The whole step as one slice is looser but just as safe: most pairs end here.
  if (!touchesWithin(startA, nowA, startB, nowB, 0, 1)) return false;
  float wobble = std::max(turnAndStretch(startA, nowA), turnAndStretch(startB, nowB));
  int steps = std::clamp(static_cast<int>(std::ceil(wobble / kSweepTolerance)), 1, kMaxSubSteps);
  if (steps == 1) return true;
  for (int k = 0; k < steps; ++k)
    if (touchesWithin(startA, nowA, startB, nowB, static_cast<float>(k) / steps, static_cast<float>(k + 1) / steps))
      return true;
  return false;
}

}  // namespace rw
