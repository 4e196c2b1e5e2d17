#pragma once
// Immediate drawing onto the current target (the window, or the off-screen picture of a
// headless run), in SCREEN pixels with the origin at the top-left and y down. For the UI canvas,
// the GUI pass and the world renderers alike; everything is drawn at once, in call order, with
// alpha blending.
//
// Filled shapes get a one-pixel feathered rim (transparent outer vertices), so edges look
// anti-aliased on every renderer, the software one included. Calls made while no renderer
// exists, or while the frame is not drawn (Renderer::drawing), do nothing.
#include <span>

#include "platform/core/math.hpp"

namespace rw {

class Texture;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, pixels
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// A vertex of drawn geometry: screen position, colour (multiplies the texture), texture coordinate.
struct Vertex {
  Vec2 position;
  Color color = Color::white();
  Vec2 uv;
};

namespace draw {

void fillRect(const Rect& r, Color color);
// Rectangle with a colour at the top and another at the bottom.
void gradientRect(const Rect& r, Color top, Color bottom);

// `texture` stretched over `dst`, its colour multiplied by `tint`; `uv` picks the part of the
// texture, in 0..1 texture coordinates.
void texturedQuad(Texture& texture, const Rect& dst, Color tint = Color::white(), const Rect& uv = {0, 0, 1, 1});
// The same over any four corners (top-left, top-right, bottom-right, bottom-left of the texture).
void texturedQuad(Texture& texture, const Vec2 corners[4], Color tint = Color::white());

// Triangles: every three vertices make one (a list, not a strip); indices, when given, pick
// the vertices three by three. Per-vertex colours are interpolated.
void triangles(std::span<const Vertex> vertices, Texture* texture = nullptr);
void geometry(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture = nullptr);

// Shapes with soft edges. `radius` is clamped to half the smaller side.
void roundedRect(const Rect& r, float radius, Color fill);
void roundedRectOutline(const Rect& r, float radius, float width, Color color);
void circle(Vec2 centre, float radius, Color fill);
void ring(Vec2 centre, float radius, float width, Color color);  // `radius` to the middle of the ring
void polygon(std::span<const Vec2> points, Color fill);          // convex or star-shaped about its centroid

// A thick line through `points`, `width` pixels wide, mitred joints (rounded where a mitre
// would be long) and round caps; `closed` joins the last point back to the first.
void polyline(std::span<const Vec2> points, float width, Color color, bool closed = false);

// Only pixels inside `r` are touched until clearClip(); a GUI scroll area or a masked panel.
void setClip(const Rect& r);
void clearClip();

}  // namespace draw
}  // namespace rw
