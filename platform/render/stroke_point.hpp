#pragma once
#include "platform/core/math.hpp"

namespace rw {

// One point of a stroke: where, how wide, its colour, and its texture coordinate along the
// stroke (in texture lengths: 0..1 stretched, growing past 1 when tiled).
struct StrokePoint {
  Vec2 position;
  float halfWidth = 1;
  Color color = Color::white();
  float u = 0;
};

}  // namespace rw
