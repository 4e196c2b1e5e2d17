#pragma once
// Outlines of the basic shapes as point rings, centred on the origin. Shared by the drawing
// calls (in pixels) and the sprites (in local units, transformed afterwards).
#include <span>
#include <vector>

#include "platform/core/math.hpp"

namespace rw::outline {

// Segments for an arc of `sweep` radians and `radiusPixels` on screen: round enough to look
// smooth, few enough to stay cheap.
int segmentsFor(float radiusPixels, float sweep = 2 * kPi);

// Each appends to `out` (which it does not clear).
void ellipse(std::vector<Vec2>& out, Vec2 halfSize, int segments);
// A box of `halfSize` whose corners are quarter circles of `radius` (0: sharp corners).
void roundedBox(std::vector<Vec2>& out, Vec2 halfSize, float radius, int segmentsPerCorner);
// A stadium: the shorter side is fully round.
void capsule(std::vector<Vec2>& out, Vec2 halfSize, int segmentsPerEnd);

// `in` moved outward by `amount` (inward when negative) along each corner's mitre, into `out`.
// Inward moves stop short of `centre`, so small shapes do not turn inside out.
void offset(std::span<const Vec2> in, Vec2 centre, float amount, std::vector<Vec2>& out);

}  // namespace rw::outline
