#pragma once
// An axis-aligned box in world space: a renderer's or a collider's bounds.
#include <algorithm>

#include "platform/core/math.hpp"

namespace rw {

struct Bounds {
  Vec3 center;
  Vec3 size;

  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
  static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
  bool contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Grows to take in `p`.
  void encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    *this = fromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
};

}  // namespace rw
