/*
 * Collects coloured vertices and draws them in one go, in one of two forms. For SDL, shapes become
 * indexed triangles with a rim fading to alpha 0; in software mode they become polygons whose soft
 * edges are marked for the rasterizer. clear() picks the form, so it must run before geometry is
 * added, and draw() sends the result off and clears again. A stroke is built in stages: points are
 * tidied, each gets a cross-section, then the segments, joints and caps are laid between those
 * sections.
 */
#include "platform/render/mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/picture_cache.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shape_outline.hpp"
#include "platform/render/texture.hpp"

namespace rw {

namespace {

SDL_Color toSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

float angleOf(Vec2 v) { return std::atan2(v.y, v.x); }
Vec2 unitAt(float angle) { return {std::cos(angle), std::sin(angle)}; }

// Compares the direction of the turn at each corner, so either winding passes. Straight runs and
// repeated points turn by almost nothing and are ignored.
bool isConvex(std::span<const Vec2> outline) {
  const size_t n = outline.size();
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float turn = (outline[(i + 1) % n] - outline[i]).cross(outline[(i + 2) % n] - outline[(i + 1) % n]);
    if (std::fabs(turn) < 1e-6f) continue;
    int s = turn > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

}  // namespace

void Mesh::clear() {
  vertices_.clear();
  indices_.clear();
  polygonIndices_.clear();
  polygons_.clear();
  // Read afresh at each clear, as the active renderer may have changed. The form must stay the
  // same while a mesh is filled, because each form has its own index lists.
  Renderer* active = Renderer::active();
  soft_ = active && active->drawsInSoftware();
}

int Mesh::vertex(Vec2 p, Color c, Vec2 uv) {
  vertices_.push_back({{p.x, p.y}, toSdl(c), {uv.x, uv.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

void Mesh::triangle(int a, int b, int c) {
  if (soft_) softTriangle(a, b, c, 0);
  else indices_.insert(indices_.end(), {a, b, c});
}

void Mesh::quad(int a, int b, int c, int d) {
  if (!soft_) {
    indices_.insert(indices_.end(), {a, b, c, a, c, d});
    return;
  }
  // The start offset is taken before the four indices are appended; swapping the two steps would
  // point the polygon past its own corners. The last value, -1, means that nothing covers it.
  polygons_.push_back({static_cast<int>(polygonIndices_.size()), 4, 0, false, 0, 0, -1});
  polygonIndices_.insert(polygonIndices_.end(), {a, b, c, d});
}

// Bit k of `softEdges` marks the edge from corner k to the next one: 0b010 is b to c, and 0b100 is
// c back to a. Edges shared with a neighbour stay hard, or a seam would show.
void Mesh::softTriangle(int a, int b, int c, uint32_t softEdges) {
  polygons_.push_back({static_cast<int>(polygonIndices_.size()), 3, softEdges, false, kFeather * 0.5f, kFeather * 0.5f, -1});
  polygonIndices_.insert(polygonIndices_.end(), {a, b, c});
}

// The corners must be consecutive vertices, already added in outline order.
void Mesh::polygonOver(int first, int count, float inset, float outset) {
  polygons_.push_back({static_cast<int>(polygonIndices_.size()), count, 0, true, inset, outset, -1});
  for (int i = 0; i < count; ++i) polygonIndices_.push_back(first + i);
}

// Gives the polygon's index for use with occlude(), but only for a convex outline in software
// mode; otherwise -1. `colors` holds either one colour for all points or one for each.
int Mesh::fill(std::span<const Vec2> outline, Vec2 centre, std::span<const Color> colors, Color centreColor, float inset,
               float outset) {
  const size_t n = outline.size();
  if (n < 3 || colors.empty()) return -1;
  if (!soft_) {
    fillRim(outline, centre, colors, centreColor, inset, outset);
    return -1;
  }
  auto colorAt = [&](size_t i) { return colors.size() == 1 ? colors[0] : colors[i]; };
  const int first = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < n; ++i) vertex(outline[i], colorAt(i));
  // A convex outline stays one polygon and needs no hub, so `centreColor` has no effect on this
  // path.
  if (isConvex(outline)) {
    polygonOver(first, static_cast<int>(n), inset, outset);
    return static_cast<int>(polygons_.size()) - 1;
  }
  // Star-shaped: a fan whose outer edges are soft.
  const int c = vertex(centre, centreColor);
  for (size_t i = 0; i < n; ++i) {
    softTriangle(c, first + static_cast<int>(i), first + static_cast<int>((i + 1) % n), 0b010);
    // softTriangle() has just appended a polygon with the default feather, so back() is the one to
    // adjust.
    polygons_.back().inset = inset;
    polygons_.back().outset = outset;
  }
  return -1;
}

// The -1 that fill() can return is accepted and ignored. The cover must come later in the list,
// since it is drawn on top.
void Mesh::occlude(int back, int front) {
  if (back >= 0 && front > back && static_cast<size_t>(front) < polygons_.size())
    polygons_[static_cast<size_t>(back)].occluder = front;
}

// For SDL: a fan from the centre, and a rim of vertices fading to alpha 0.
void Mesh::fillRim(std::span<const Vec2> outline, Vec2 centre, std::span<const Color> colors, Color centreColor,
                   float inset, float outset) {
  const size_t n = outline.size();
  // Twice the signed area; its sign tells the winding. For the square (0,0), (1,0), (1,1), (0,1)
  // it is 2, and the top edge's normal is (0,-1), pointing outwards. The other winding flips the
  // normals.
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += outline[i].cross(outline[(i + 1) % n]);
  const float orient = area >= 0 ? 1.0f : -1.0f;
  auto colorAt = [&](size_t i) { return colors.size() == 1 ? colors[0] : colors[i]; };

  const int c = vertex(centre, centreColor);
  const int first = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < n; ++i) {
    // Neighbours that differ from this point: repeated points have no direction.
    Vec2 p = outline[i], prev = p, next = p;
    for (size_t k = 1; k < n && (prev - p).sqrLength() < 1e-8f; ++k) prev = outline[(i + n - k) % n];
    for (size_t k = 1; k < n && (next - p).sqrLength() < 1e-8f; ++k) next = outline[(i + k) % n];
    Vec2 e0 = (p - prev).normalized(), e1 = (next - p).normalized();
    Vec2 n0 = Vec2{e0.y, -e0.x} * orient, n1 = Vec2{e1.y, -e1.x} * orient;
    Vec2 m = (n0 + n1).normalized();
    // The two normals cancel where the outline doubles back on itself, so one of them is used
    // alone.
    if (m.sqrLength() == 0) m = n1;
    // Moving along the averaged normal must go further to keep the same distance from both edges:
    // 1.41 times at a right angle. The 0.3 floor stops spikes by limiting this to about 3.3 times.
    float scale = 1.0f / std::max(m.dot(n1), 0.3f);
    // Never pull the solid part past the centre (tiny shapes).
    float in = std::min(inset * scale, (p - centre).length() * 0.9f);
    // Each point adds a solid vertex and then a transparent one, so point i sits at first + 2i and
    // its rim at one more. The loop below relies on this.
    vertex(p - m * in, colorAt(i));
    vertex(p + m * (outset * scale), colorAt(i).withAlpha(0));
  }
  for (size_t i = 0; i < n; ++i) {
    // The last point wraps to the first: with four points and first = 1, i = 3 joins vertex 7 to
    // vertex 1. Each step adds one fan triangle and two for the rim.
    int a = first + static_cast<int>(i) * 2, b = first + static_cast<int>((i + 1) % n) * 2;
    indices_.insert(indices_.end(), {c, a, b, a, a + 1, b + 1, a, b + 1, b});
  }
}

void Mesh::texturedQuad(const Vec2 corners[4], Color tint, Vec2 uvMin, Vec2 uvMax) {
  int a = vertex(corners[0], tint, {uvMin.x, uvMin.y});
  vertex(corners[1], tint, {uvMax.x, uvMin.y});
  vertex(corners[2], tint, {uvMax.x, uvMax.y});
  vertex(corners[3], tint, {uvMin.x, uvMax.y});
  quad(a, a + 1, a + 2, a + 3);
}

void Mesh::arc(Vec2 centre, float core, float edge, float from, float sweep, Color color, Vec2 uvCentre, Vec2 uvRim) {
  // Counted for the outer radius, where facets would show most. The loop runs one step further
  // than the count, because n segments need n + 1 spokes. A negative sweep goes round the other
  // way.
  const int segments = outline::segmentsFor(edge, sweep);
  const int c = vertex(centre, color, uvCentre);
  const Color rim = color.withAlpha(0);
  int prev = -1;
  for (int k = 0; k <= segments; ++k) {
    Vec2 dir = unitAt(from + sweep * static_cast<float>(k) / segments);
    // The rasterizer softens the outer edge itself, so there is no rim vertex, and `edge` only
    // sets the number of segments.
    if (soft_) {
      int v = vertex(centre + dir * core, color, uvRim);
      if (prev >= 0) softTriangle(c, prev, v, 0b010);
      prev = v;
      continue;
    }
    int v = vertex(centre + dir * core, color, uvRim);
    vertex(centre + dir * edge, rim, uvRim);
    if (prev >= 0) indices_.insert(indices_.end(), {c, prev, v, prev, prev + 1, v + 1, prev, v + 1, v});
    prev = v;
  }
}

void Mesh::stroke(std::span<const StrokePoint> points, bool closed, bool tile) {
  prepareStroke(points, closed, tile);
  const size_t n = scratch_.size();
  if (n == 0) return;
  // One point, or several that all coincide, has no direction and becomes a full disc.
  if (n == 1) {
    const StrokePoint& p = scratch_[0];
    float core = soft_ ? std::max(p.halfWidth, 0.5f) : std::max(p.halfWidth - kFeather * 0.5f, 0.0f);
    // Below half a pixel of half-width the alpha drops in proportion: 0.25 keeps half of it.
    Color c = p.color.withAlpha(p.color.a * std::min(1.0f, p.halfWidth * 2.0f));
    arc(p.position, core, p.halfWidth + kFeather * 0.5f, 0, 2 * kPi, c, {p.u, 0.5f}, {p.u, 0.5f});
    return;
  }
  // The sections come first because both later steps read them.
  sections(closed);
  segments(closed, tile);
  joinsAndCaps(closed);
}

void Mesh::prepareStroke(std::span<const StrokePoint> points, bool& closed, bool tile) {
  // Drop repeated points: they have no direction.
  scratch_.clear();
  // The limit is a squared length, so points closer than 0.01 pixel to the last one kept are
  // dropped.
  for (const StrokePoint& p : points)
    if (scratch_.empty() || (p.position - scratch_.back().position).sqrLength() > 1e-4f) scratch_.push_back(p);
  if (closed && scratch_.size() > 1 && (scratch_.front().position - scratch_.back().position).sqrLength() <= 1e-4f)
    scratch_.pop_back();
  // Two points cannot enclose anything and are drawn as an open line. `closed` is a reference, so
  // the later stages see the change.
  if (closed && scratch_.size() < 3) closed = false;
  if (!tile || closed) return;
  // Extra sections wherever the texture coordinate passes a whole number.
  split_.clear();
  for (size_t i = 0; i < scratch_.size(); ++i) {
    if (i > 0) {
      const StrokePoint &a = scratch_[i - 1], &b = scratch_[i];
      // From u 0.4 to 2.3 the cuts fall at 1 and 2, with t about 0.32 and 0.84. The small margin
      // avoids a second section where a point already lies on a whole number.
      for (float k = std::floor(a.u + 1e-4f) + 1; k < b.u - 1e-4f; k += 1) {
        float t = (k - a.u) / (b.u - a.u);
        split_.push_back({a.position + (b.position - a.position) * t, lerp(a.halfWidth, b.halfWidth, t),
                          a.color.lerp(b.color, t), k});
      }
    }
    split_.push_back(scratch_[i]);
  }
  scratch_.swap(split_);
}

void Mesh::sections(bool closed) {
  const size_t n = scratch_.size();
  sections_.resize(n);
  // Segment i runs from point i to the next, wrapping at the end. Repeated points are gone by now,
  // so it has a direction.
  auto dirOf = [&](size_t seg) { return (scratch_[(seg + 1) % n].position - scratch_[seg].position).normalized(); };
  auto lengthOf = [&](size_t seg) { return (scratch_[(seg + 1) % n].position - scratch_[seg].position).length(); };
  const float sideSign[2] = {1, -1};

  for (size_t i = 0; i < n; ++i) {
    const StrokePoint& sp = scratch_[i];
    Section& s = sections_[i];
    s = Section{};
    s.p = sp.position;
    // The rasterizer softens the true outline; SDL needs a solid core and a separate rim.
    // Lines thinner than a pixel fade instead of shrinking further.
    s.core = soft_ ? std::max(sp.halfWidth, 0.5f) : std::max(sp.halfWidth - kFeather * 0.5f, 0.0f);
    // Equal radii in software mode mean no rim; for SDL the gap between core and edge is where the
    // colour fades out.
    s.edge = soft_ ? s.core : sp.halfWidth + kFeather * 0.5f;
    s.color = sp.color.withAlpha(sp.color.a * std::min(1.0f, sp.halfWidth * 2.0f));
    s.u = sp.u;
    bool end = !closed && (i == 0 || i == n - 1);
    // An open line has no segment before its start or after its end, so the end points use their
    // single neighbour for both directions.
    size_t segIn = closed ? (i + n - 1) % n : (i == 0 ? 0 : i - 1);
    size_t segOut = closed ? i : (i == n - 1 ? n - 2 : i);
    Vec2 dIn = dirOf(segIn), dOut = dirOf(segOut);
    Vec2 n0 = dIn.perp(), n1 = dOut.perp();
    auto setSide = [&](int side, Vec2 coreIn, Vec2 edgeIn, Vec2 coreOut, Vec2 edgeOut) {
      s.inCore[side] = coreIn;
      s.inEdge[side] = edgeIn;
      s.outCore[side] = coreOut;
      s.outEdge[side] = edgeOut;
    };
    Vec2 sum = n0 + n1;
    // The cosine of half the turn. It is left at 0 for a full reversal, where the normals cancel
    // and there is no mitre direction.
    float cosHalf = sum.length() > 1e-3f ? sum.normalized().dot(n1) : 0.0f;
    // Turns up to about 83 degrees get a plain mitre: 60 degrees gives 0.87 and is stretched 1.15
    // times. A right angle gives 0.71 and is rounded.
    if (end || cosHalf > 0.75f) {
      Vec2 m = end ? n1 : sum.normalized();
      float scale = end ? 1.0f : 1.0f / cosHalf;
      for (int side = 0; side < 2; ++side) {
        Vec2 c = s.p + m * (sideSign[side] * s.core * scale), e = s.p + m * (sideSign[side] * s.edge * scale);
        setSide(side, c, e, c, e);
      }
      continue;
    }
    // A sharp turn: the inner side meets at the mitre point (kept short), the outer side turns
    // round an arc.
    s.round = true;
    float turn = dIn.cross(dOut);
    // The cross product tells which way the line bends; the outer side is the one away from the
    // bend.
    s.outer = turn > 0 ? 1 : 0;
    int inner = 1 - s.outer;
    Vec2 m = sum.length() > 1e-3f ? sum.normalized() : Vec2{};
    float reach = std::min(lengthOf(segIn), lengthOf(segOut));
    // The inner corner may not run past the shorter neighbouring segment. With offset 3 and cosine
    // 0.5 the mitre would be 6, but a segment of length 4 limits it to 5.
    auto mitre = [&](float o) { return std::min(o / std::max(cosHalf, 1e-3f), std::sqrt(o * o + reach * reach)); };
    Vec2 ic = s.p + m * (sideSign[inner] * mitre(s.core)), ie = s.p + m * (sideSign[inner] * mitre(s.edge));
    setSide(inner, ic, ie, ic, ie);
    float so = sideSign[s.outer];
    // On the outer side the incoming and outgoing corners differ, each square to its own segment,
    // and the arc fills the gap between them.
    setSide(s.outer, s.p + n0 * (so * s.core), s.p + n0 * (so * s.edge), s.p + n1 * (so * s.core), s.p + n1 * (so * s.edge));
    s.from = angleOf(n0 * so);
    // Angles jump at half a turn, so the difference is brought back to the short way round: from
    // 170 to -170 degrees is -340, which becomes 20.
    float sweep = angleOf(n1 * so) - s.from;
    while (sweep > kPi) sweep -= 2 * kPi;
    while (sweep < -kPi) sweep += 2 * kPi;
    if (sum.length() <= 1e-3f) sweep = so > 0 ? -kPi : kPi;  // a full reversal turns round the front
    s.sweep = sweep;
  }
}

void Mesh::segments(bool closed, bool tile) {
  const size_t n = sections_.size();
  // A closed line has one segment more, from the last point back to the first.
  const size_t count = closed ? n : n - 1;
  for (size_t seg = 0; seg < count; ++seg) {
    const Section &a = sections_[seg], &b = sections_[(seg + 1) % n];
    // When tiling, each piece is moved back to start within the first repeat: u from 1 to 2 is
    // drawn as 0 to 1. This works because prepareStroke() cut open lines at whole numbers. The
    // closing segment keeps the first point's own value.
    float base = tile ? std::floor(a.u + 1e-4f) : 0.0f;
    float ua = a.u - base, ub = (closed && seg == n - 1) ? b.u : b.u - base;
    if (soft_) {
      int al = vertex(a.outCore[0], a.color, {ua, 0});
      int ar = vertex(a.outCore[1], a.color, {ua, 1});
      int br = vertex(b.inCore[1], b.color, {ub, 1});
      int bl = vertex(b.inCore[0], b.color, {ub, 0});
      // The long sides are soft; the ends and the diagonal meet their neighbours.
      softTriangle(al, ar, br, 0b010);
      softTriangle(al, br, bl, 0b100);
      continue;
    }
    // Four vertices across the line: transparent, solid, solid, transparent. Two such rows give
    // three bands, the fading rims on either side of the solid core.
    auto row = [&](const Section& s, const Vec2* core, const Vec2* edge, float u) {
      int v = vertex(edge[0], s.color.withAlpha(0), {u, 0});
      vertex(core[0], s.color, {u, 0});
      vertex(core[1], s.color, {u, 1});
      vertex(edge[1], s.color.withAlpha(0), {u, 1});
      return v;
    };
    int ra = row(a, a.outCore, a.outEdge, ua), rb = row(b, b.inCore, b.inEdge, ub);
    for (int band = 0; band < 3; ++band) quad(ra + band, ra + band + 1, rb + band + 1, rb + band);
  }
}

void Mesh::joinsAndCaps(bool closed) {
  const size_t n = sections_.size();
  for (size_t i = 0; i < n; ++i) {
    const Section& s = sections_[i];
    // The margin makes a value just under a whole number count as that number, so it lands at the
    // start of the texture and not its end.
    float u = s.u - std::floor(s.u + 1e-4f);
    if (s.round) {
      int inner = 1 - s.outer;
      int p = vertex(s.p, s.color, {u, 0.5f});
      int ic = vertex(s.inCore[inner], s.color, {u, static_cast<float>(inner)});
      int a = vertex(s.outCore[s.outer], s.color, {u, static_cast<float>(s.outer)});
      int b = vertex(s.inCore[s.outer], s.color, {u, static_cast<float>(s.outer)});
      // These two triangles fill the wedge between the inner corner and the two outer ones; the
      // arc then rounds off the outside.
      triangle(ic, b, p);
      triangle(ic, p, a);
      arc(s.p, s.core, s.edge, s.from, s.sweep, s.color, {u, 0.5f}, {u, static_cast<float>(s.outer)});
    }
    if (!closed && (i == 0 || i == n - 1)) {
      // Round caps: half a disc behind the start and ahead of the end.
      Vec2 normal = (s.inCore[0] - s.p).normalized();
      // A thin line for SDL can have a core of zero width, which gives no direction, so the edge
      // is used.
      if (normal.sqrLength() == 0) normal = (s.inEdge[0] - s.p).normalized();
      float from = i == 0 ? angleOf(normal) : angleOf(-normal);
      // The end cap keeps the last segment's base. If that segment runs from u 1 to 2, the cap
      // continues at 1; taking the fraction of 2 would jump to 0.
      float capU = i == 0 ? u : s.u - std::floor(sections_[i - 1].u + 1e-4f);
      arc(s.p, s.core, s.edge, from, kPi, s.color, {capU, 0.5f}, {capU, 0.5f});
    }
  }
}

void Mesh::draw(SDL_Renderer* renderer, Texture* texture) {
  if (renderer && !empty()) {
    Renderer* active = Renderer::active();
    // The software picture is used only if this is the active renderer's own target; otherwise the
    // indexed triangles go to SDL.
    SDL_Surface* picture = soft_ && active && active->sdl() == renderer ? active->softwareTarget() : nullptr;
    if (picture) {
      SDL_Rect clip;
      SDL_RenderGetClipRect(renderer, &clip);
      const SDL_Rect* clipped = SDL_RenderIsClipEnabled(renderer) ? &clip : nullptr;
      // While a frame is recorded the polygons are handed over as one of its steps, with the clip
      // in force now, and nothing is drawn yet.
      if (PictureCache* frame = active->recording()) {
        frame->polygons(clipped, vertices_, polygonIndices_, polygons_, texture);
      } else {
        // SDL's queued commands come first, so that the order of drawing holds.
        SDL_RenderFlush(renderer);
        active->drawnOver();
        soft::drawPolygons(picture, clipped, vertices_, polygonIndices_, polygons_, texture);
      }
    } else if (!indices_.empty()) {
      SDL_RenderGeometry(renderer, texture ? texture->sdl() : nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
    }
  }
  // Done even when nothing was drawn, so that leftover geometry does not show up in the next
  // shape.
  clear();
}

}  // namespace rw
