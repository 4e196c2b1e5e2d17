/*
 * Turns shape requests into pixels at once. Each call asks target() for the SDL renderer and gives
 * up if there is none or the size is empty. Solid and textured axis-aligned rectangles go to SDL
 * directly, or into the recorded frame in software mode; other shapes build an outline or stroke
 * in the shared scratch buffers, turn it into a Mesh and draw that. The buffers are shared by
 * these calls, so each one clears what it uses first, and two calls must not overlap. The clip is
 * kept in the SDL renderer and read back when a step is drawn or recorded.
 */
#include "platform/render/draw.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/render/mesh.hpp"
#include "platform/render/picture_cache.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shape_outline.hpp"
#include "platform/render/texture.hpp"

namespace rw::draw {

namespace {

// Nothing to draw into while no renderer exists or the frame is not drawn.
SDL_Renderer* target() {
  Renderer* r = Renderer::active();
  return r && r->drawing() ? r->sdl() : nullptr;
}

// Reused between calls so that immediate drawing does not allocate every frame.
struct Scratch {
  // Mesh::draw empties the mesh, but callers still clear it before building, because clear() also
  // picks the software or SDL form for the renderer that is active now.
  Mesh mesh;
  std::vector<Vec2> points;
  std::vector<StrokePoint> stroke;
};
// Built on first use and kept until exit. The reference is to one object, so code called while a
// shape is being built must not use it too.
Scratch& scratch() {
  static Scratch s;
  return s;
}

// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 becomes 128,
// and 1.7 becomes 255.
Uint8 byte(float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); }

// SDL's own drawing into the software picture: a step of the frame being recorded (nullptr
// then), or drawn at once over what the picture shows.
PictureCache* recordingOrDrawnOver(SDL_Renderer* t, SDL_Rect& clip, const SDL_Rect*& clipped) {
  Renderer* r = Renderer::active();
  if (!r || !r->drawsInSoftware()) return nullptr;
  PictureCache* frame = r->recording();
  // Software mode without a recording: the renderer is told that the picture changes, and the null
  // result sends the caller on to its plain SDL calls.
  if (!frame) {
    r->drawnOver();
    return nullptr;
  }
  SDL_RenderGetClipRect(t, &clip);
  // `clipped` points into the caller's own `clip`, so both must live until the step is handed
  // over. A null pointer means no clipping, which differs from an empty clip rectangle.
  clipped = SDL_RenderIsClipEnabled(t) ? &clip : nullptr;
  return frame;
}

void roundedOutline(std::vector<Vec2>& out, const Rect& r, float radius) {
  Vec2 half{r.w * 0.5f, r.h * 0.5f};
  Vec2 centre{r.x + half.x, r.y + half.y};
  // A negative radius, which roundedRectOutline can pass for a thick line, becomes 0 and gives
  // square corners.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  out.clear();
  // The box is built about the origin with its segment count chosen for a quarter turn, one
  // corner; the loop below then moves it into place.
  outline::roundedBox(out, half, radius, outline::segmentsFor(radius, kPi * 0.5f));
  for (Vec2& p : out) p += centre;
}

}  // namespace

void fillRect(const Rect& r, Color c) {
  SDL_Renderer* t = target();
  if (!t || r.w <= 0 || r.h <= 0) return;
  const SDL_Color color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_Rect clip;
  const SDL_Rect* clipped = nullptr;
  // In the recorded case nothing may reach SDL here, or the rectangle would be drawn outside the
  // frame's list of steps.
  if (PictureCache* frame = recordingOrDrawnOver(t, clip, clipped)) {
    frame->fillRect(clipped, color, rect);
    return;
  }
  SDL_SetRenderDrawColor(t, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(t, &rect);
}

void gradientRect(const Rect& r, Color top, Color bottom) {
  SDL_Renderer* t = target();
  if (!t || r.w <= 0 || r.h <= 0) return;
  Mesh& m = scratch().mesh;
  m.clear();
  // Corners go round from the top-left, as quad() expects. The two upper ones share a colour and
  // so do the two lower ones, so the blend runs only downwards.
  int a = m.vertex({r.x, r.y}, top);
  m.vertex({r.x + r.w, r.y}, top);
  m.vertex({r.x + r.w, r.y + r.h}, bottom);
  m.vertex({r.x, r.y + r.h}, bottom);
  m.quad(a, a + 1, a + 2, a + 3);
  m.draw(t, nullptr);
}

void texturedQuad(Texture& texture, const Rect& dst, Color tint, const Rect& uv) {
  SDL_Renderer* t = target();
  SDL_Texture* tex = t ? texture.sdl() : nullptr;
  if (!tex || dst.w <= 0 || dst.h <= 0) return;
  // Texture coordinates become whole texels, rounded to nearest. For a 64 by 32 texture, uv {0.25,
  // 0, 0.5, 1} gives the source {16, 0, 32, 32}.
  SDL_Rect src{static_cast<int>(uv.x * texture.width() + 0.5f), static_cast<int>(uv.y * texture.height() + 0.5f),
               static_cast<int>(uv.w * texture.width() + 0.5f), static_cast<int>(uv.h * texture.height() + 0.5f)};
  SDL_FRect rect{dst.x, dst.y, dst.w, dst.h};
  SDL_Rect clip;
  const SDL_Rect* clipped = nullptr;
  if (PictureCache* frame = recordingOrDrawnOver(t, clip, clipped)) {
    frame->copy(clipped, texture, {byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)}, src, rect);
    return;
  }
  // The tint is state of the texture, not of this copy, so it is set back to white and opaque
  // afterwards; otherwise the next plain copy of the same texture would be tinted too.
  SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(tex, byte(tint.a));
  SDL_RenderCopyF(t, tex, &src, &rect);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
}

void texturedQuad(Texture& texture, const Vec2 corners[4], Color tint) {
  SDL_Renderer* t = target();
  if (!t) return;
  // The tint travels in the vertex colours here, so the texture's own state is left alone.
  Mesh& m = scratch().mesh;
  m.clear();
  m.texturedQuad(corners, tint);
  m.draw(t, &texture);
}

// An empty index list is what makes geometry() read the vertices three by three, so it cannot be
// used to ask for no triangles.
void triangles(std::span<const Vertex> vertices, Texture* texture) { geometry(vertices, {}, texture); }

void geometry(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) {
  SDL_Renderer* t = target();
  if (!t || vertices.empty()) return;
  Mesh& m = scratch().mesh;
  m.clear();
  for (const Vertex& v : vertices) m.vertex(v.position, v.color, v.uv);
  if (indices.empty()) {
    // One or two vertices left at the end are dropped: seven vertices give 0-1-2 and 3-4-5.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
      m.triangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
  } else {
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      // A triangle with any index outside the vertex list is skipped whole, and the others are
      // still drawn. The drawing code looks vertices up by these indices.
      if (indices[i] < 0 || indices[i + 1] < 0 || indices[i + 2] < 0) continue;
      if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
      m.triangle(indices[i], indices[i + 1], indices[i + 2]);
    }
  }
  m.draw(t, texture);
}

void roundedRect(const Rect& r, float radius, Color fill) {
  SDL_Renderer* t = target();
  if (!t || r.w <= 0 || r.h <= 0) return;
  Scratch& s = scratch();
  roundedOutline(s.points, r, radius);
  s.mesh.clear();
  // One colour in the span paints every outline point. The span refers to the parameter itself, so
  // it holds only during this call.
  s.mesh.fill(s.points, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {&fill, 1}, fill);
  s.mesh.draw(t, nullptr);
}

void roundedRectOutline(const Rect& r, float radius, float width, Color color) {
  SDL_Renderer* t = target();
  if (!t || r.w <= 0 || r.h <= 0 || width <= 0) return;
  Scratch& s = scratch();
  // The line runs half its width inside the rectangle, so it stays within it.
  float inset = std::min(width * 0.5f, std::min(r.w, r.h) * 0.5f);
  // The path is the middle of the line. A 100 by 40 rectangle with radius 10 and width 4 gives a
  // 96 by 36 path with radius 8, and the stroke's 2 pixels outwards bring it back to radius 10.
  roundedOutline(s.points, {r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset}, radius - inset);
  s.stroke.clear();
  for (Vec2 p : s.points) s.stroke.push_back({p, width * 0.5f, color, 0});
  s.mesh.clear();
  s.mesh.stroke(s.stroke, true);
  s.mesh.draw(t, nullptr);
}

void circle(Vec2 centre, float radius, Color fill) {
  SDL_Renderer* t = target();
  if (!t || radius <= 0) return;
  Scratch& s = scratch();
  s.points.clear();
  outline::ellipse(s.points, {radius, radius}, outline::segmentsFor(radius));
  for (Vec2& p : s.points) p += centre;
  s.mesh.clear();
  s.mesh.fill(s.points, centre, {&fill, 1}, fill);
  s.mesh.draw(t, nullptr);
}

void ring(Vec2 centre, float radius, float width, Color color) {
  SDL_Renderer* t = target();
  if (!t || radius <= 0 || width <= 0) return;
  Scratch& s = scratch();
  s.points.clear();
  // The segment count is taken from the outer rim, the longest circle: radius 20 and width 6 count
  // as 23. The points themselves lie on the middle radius.
  outline::ellipse(s.points, {radius, radius}, outline::segmentsFor(radius + width * 0.5f));
  s.stroke.clear();
  for (Vec2 p : s.points) s.stroke.push_back({p + centre, width * 0.5f, color, 0});
  s.mesh.clear();
  s.mesh.stroke(s.stroke, true);
  s.mesh.draw(t, nullptr);
}

void polygon(std::span<const Vec2> points, Color fill) {
  SDL_Renderer* t = target();
  if (!t || points.size() < 3) return;
  // The plain average of the points, used as the hub of the triangle fan; each edge must be
  // visible from it.
  Vec2 centre;
  for (Vec2 p : points) centre += p;
  centre = centre / static_cast<float>(points.size());
  Mesh& m = scratch().mesh;
  m.clear();
  m.fill(points, centre, {&fill, 1}, fill);
  m.draw(t, nullptr);
}

void polyline(std::span<const Vec2> points, float width, Color color, bool closed) {
  SDL_Renderer* t = target();
  if (!t || points.empty() || width <= 0) return;
  Scratch& s = scratch();
  s.stroke.clear();
  // A single point is accepted: Mesh::stroke turns it into a round dot.
  for (Vec2 p : points) s.stroke.push_back({p, width * 0.5f, color, 0});
  s.mesh.clear();
  s.mesh.stroke(s.stroke, closed);
  s.mesh.draw(t, nullptr);
}

void setClip(const Rect& r) {
  if (SDL_Renderer* t = target()) {
    // Fractions are cut off, not rounded, and position and size separately: x 10.9 with width 5.9
    // clips from 10 to 15.
    SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    SDL_RenderSetClipRect(t, &rect);
  }
}

void clearClip() {
  if (SDL_Renderer* t = target()) SDL_RenderSetClipRect(t, nullptr);
}

}  // namespace rw::draw
