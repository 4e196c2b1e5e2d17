/*
 * Turns a shape or an image into mesh calls each time it is drawn. draw() works out a Placement,
 * then either passes an image on as a textured quad, or builds the outline in local units, maps it
 * to screen pixels and picks a path: ring, opaque body with outline, or any other fill. The shadow
 * is always handed to the mesh first, so that the sprite lands over it. offset_ and stroke_ are
 * scratch space shared by these steps, so each result has to be used before the next step refills
 * it.
 */
#include "platform/render/sprite.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/transform.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/shape_outline.hpp"

namespace rw {

namespace {

constexpr std::array<std::pair<SpriteShape, std::string_view>, 6> kShapeNames = {{
    {SpriteShape::Circle, "circle"},
    {SpriteShape::Box, "box"},
    {SpriteShape::RoundedBox, "roundedBox"},
    {SpriteShape::Polygon, "polygon"},
    {SpriteShape::Capsule, "capsule"},
    {SpriteShape::Ring, "ring"},
}};

// Shadows fall down and to the right, in a cool dark tone that sits well on the sky.
constexpr Color kShadow{0.04f, 0.07f, 0.16f, 0.30f};

}  // namespace

std::optional<SpriteShape> spriteShapeNamed(std::string_view name) {
  for (auto& [shape, n] : kShapeNames)
    if (n == name) return shape;
  return std::nullopt;
}

std::string_view spriteShapeName(SpriteShape shape) {
  for (auto& [s, n] : kShapeNames)
    if (s == shape) return n;
  return "box";
}

// A polygon is measured from its corners, starting from a zero-size box on the first one so that
// the origin is not drawn in by mistake. An image, or a polygon without points, falls back to
// `size`.
Bounds Sprite::spriteBounds() const {
  if (shape == SpriteShape::Polygon && !image && !points.empty()) {
    Bounds b{{points[0], 0}, {}};
    for (Vec2 p : points) b.encapsulate({p, 0});
    return b;
  }
  return {{}, {size.x, size.y, 0}};
}

Bounds Sprite::bounds() const {
  const Transform& t = transform();
  Bounds local = spriteBounds();
  Vec3 lo = local.min(), hi = local.max(), scale = t.lossyScale();
  Quat rot = t.rotation();
  Vec3 pos = t.position();
  Bounds out{};
  // The two low bits of i pick the corner: 0 is (lo, lo), 1 is (hi, lo), 2 is (lo, hi), 3 is (hi,
  // hi). All four are needed, because after a turn or a negative scale any of them can be the
  // extreme one.
  for (int i = 0; i < 4; ++i) {
    Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, 0};
    Vec3 world = pos + rot.rotate(corner.scaled(scale));
    if (i == 0) out = {world, {}};
    else out.encapsulate(world);
  }
  return out;
}

void Sprite::rebuildOutline(int segments) {
  Key key{shape, size, cornerRadius, points.size(), segments};
  // The key holds only the number of polygon points, so a moved corner would go unnoticed;
  // polygons are therefore copied afresh every time.
  if (shape != SpriteShape::Polygon && builtFor_ && *builtFor_ == key) return;
  builtFor_ = key;
  localOutline_.clear();
  Vec2 half = size * 0.5f;
  switch (shape) {
    case SpriteShape::Circle:
    case SpriteShape::Ring: outline::ellipse(localOutline_, half, segments); break;
    case SpriteShape::Box: outline::roundedBox(localOutline_, half, 0, 1); break;
    case SpriteShape::RoundedBox: outline::roundedBox(localOutline_, half, cornerRadius, segments); break;
    case SpriteShape::Capsule: outline::capsule(localOutline_, half, segments); break;
    case SpriteShape::Polygon: localOutline_ = points; break;
  }
}

struct Sprite::Placement {
  const RenderContext& context;
  Vec3 position, scale;
  Quat rotation;
  float ppu;
  float meanScale;  // of the two axes, for widths and radii
  Vec2 half;        // half the sprite's size, local units

  Vec2 toScreen(Vec2 local) const {
    return context.toScreen(position + rotation.rotate({local.x * scale.x, local.y * scale.y, 0}));
  }
};

Sprite::ShadowLook Sprite::shadowLook(const Placement& at) const {
  // A shadow's offset and softness grow with the sprite, within limits.
  const float minSide = std::min(std::fabs(size.x * at.scale.x), std::fabs(size.y * at.scale.y));
  // A sprite 1 unit across gets an offset of 0.08 units: at 100 pixels per unit that is a shift of
  // (8, 10.4) pixels and a blur of 12.8. Below 0.375 units the offset stays at 0.03, above 1.75 at
  // 0.14.
  const float offset = std::clamp(minSide * 0.08f, 0.03f, 0.14f);
  return {Vec2{offset, offset * 1.3f} * at.ppu,  // screen y is down
          std::max(offset * 1.6f * at.ppu, 2.0f), kShadow.withAlpha(kShadow.a * color.a)};
}

// The result is offset_ itself, so it holds only until offset_ is next refilled, and `from` must
// not view offset_, which is cleared first.
const std::vector<Vec2>& Sprite::shadowPoints(std::span<const Vec2> from, Vec2 shift, size_t step) {
  offset_.clear();
  for (size_t i = 0; i < from.size(); i += step) offset_.push_back(from[i] + shift);
  return offset_;
}

// The count follows the size in pixels, so a sprite that grows on screen gets a new key and a
// finer outline. The rounded box asks for a quarter turn, the capsule for half a turn, doubled to
// cover both ends.
int Sprite::segmentsOnScreen(const Placement& at) const {
  const Vec2 half = at.half;
  const Vec3 scale = at.scale;
  switch (shape) {
    case SpriteShape::RoundedBox: return outline::segmentsFor(cornerRadius * at.meanScale * at.ppu, kPi * 0.5f);
    case SpriteShape::Capsule:
      return outline::segmentsFor(std::min(std::fabs(half.x * scale.x), std::fabs(half.y * scale.y)) * at.ppu, kPi) * 2;
    default: return outline::segmentsFor(std::max(std::fabs(half.x * scale.x), std::fabs(half.y * scale.y)) * at.ppu);
  }
}

Color Sprite::fillColors(Vec2 centreLocal) {
  colors_.clear();
  if (!gradient) {
    colors_.push_back(color);
    return color;
  }
  Bounds local = spriteBounds();
  // Local y points up, so the blend is 0 at the top edge and 1 at the bottom: with top 1 and
  // height 2, a point at y 0.5 gets 0.25. The tiny minimum height keeps a flat shape from dividing
  // by zero.
  float top = local.max().y, height = std::max(local.size.y, 1e-6f);
  for (Vec2 p : localOutline_) colors_.push_back(color.lerp(*gradient, clamp01((top - p.y) / height)));
  return color.lerp(*gradient, clamp01((top - centreLocal.y) / height));
}

void Sprite::draw(RenderContext& ctx) {
  if (color.a <= 0 && outlineWidth <= 0) return;
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const Placement at{ctx, t.position(), scale, t.rotation(), ctx.pixelsPerUnit(),
                     (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f, size * 0.5f};
  if (image) {
    drawImage(ctx, at);
    return;
  }

  rebuildOutline(segmentsOnScreen(at));
  // Fewer than three points enclose no area. This also keeps an empty polygon from reaching the
  // division by the point count below.
  if (localOutline_.size() < 3) return;
  Vec2 centreLocal{};
  if (shape == SpriteShape::Polygon) {
    for (Vec2 p : localOutline_) centreLocal += p;
    centreLocal = centreLocal / static_cast<float>(localOutline_.size());
  }
  screen_.clear();
  for (Vec2 p : localOutline_) screen_.push_back(at.toScreen(p));
  Mesh& mesh = ctx.mesh(nullptr);
  if (shape == SpriteShape::Ring) {
    drawRing(mesh, at);
    return;
  }

  FillPlan plan{at.toScreen(centreLocal), color};
  if (shadow) {
    // The shadow is blurred, so a coarser outline does and costs less.
    const ShadowLook look = shadowLook(at);
    // With 64 points the step is 6, which keeps 11 of them; outlines of fewer than 20 points are
    // kept whole.
    const size_t step = std::max<size_t>(1, screen_.size() / 10);
    plan.shadowFill = mesh.fill(shadowPoints(screen_, look.shift, step), plan.centre + look.shift, {&look.color, 1},
                                look.color, look.blur * 0.5f, look.blur * 0.5f);
  }
  // Both paths below read colors_, so it has to be filled before either is called.
  plan.centreColor = fillColors(centreLocal);
  // Half the width falls on each side of the edge: 0.1 units at scale 1 and 100 pixels per unit
  // gives 5 pixels. A fully transparent outline counts as none.
  plan.halfLine = outline.a > 0 ? outlineWidth * at.meanScale * at.ppu * 0.5f : 0.0f;
  const bool opaque = color.a >= 1 && (!gradient || gradient->a >= 1);
  if (plan.halfLine > 0 && opaque) drawOpaqueOutlined(mesh, plan);
  else drawFilled(mesh, plan, opaque);
}

void Sprite::drawImage(RenderContext& ctx, const Placement& at) {
  const Vec2 half = at.half;
  const Vec2 corners[4] = {at.toScreen({-half.x, half.y}), at.toScreen({half.x, half.y}),
                           at.toScreen({half.x, -half.y}), at.toScreen({-half.x, -half.y})};
  Mesh& mesh = ctx.mesh(image.get());
  if (shadow) {
    const ShadowLook look = shadowLook(at);
    // The shadow is the same image tinted dark, so it follows the picture's own transparency
    // instead of the quad's edges.
    mesh.texturedQuad(shadowPoints(corners, look.shift).data(), look.color);
  }
  mesh.texturedQuad(corners, color);
}

void Sprite::drawRing(Mesh& mesh, const Placement& at) {
  // The stroke is centred on the outline, so a ring reaches half its thickness beyond `size`.
  const float halfWidth = thickness * at.meanScale * at.ppu * 0.5f;
  if (shadow) {
    // A stroke has only a thin soft rim, so a ring's shadow is kept faint instead.
    const ShadowLook look = shadowLook(at);
    const Color faint = look.color.withAlpha(look.color.a * 0.55f);
    stroke_.clear();
    for (Vec2 p : shadowPoints(screen_, look.shift)) stroke_.push_back({p, halfWidth + look.blur * 0.35f, faint, 0});
    mesh.stroke(stroke_, true);
  }
  stroke_.clear();
  for (Vec2 p : screen_) stroke_.push_back({p, halfWidth, color, 0});
  mesh.stroke(stroke_, true);
}

void Sprite::drawOpaqueOutlined(Mesh& mesh, const FillPlan& plan) {
  // An opaque body hides the inner half of a shape grown by the outline: two fills cost far
  // less than a stroke.
  outline::offset(screen_, plan.centre, plan.halfLine, offset_);
  mesh.occlude(plan.shadowFill, mesh.fill(offset_, plan.centre, {&outline, 1}, outline));
  outline::offset(screen_, plan.centre, -plan.halfLine, offset_);
  mesh.fill(offset_, plan.centre, colors_, plan.centreColor);
}

void Sprite::drawFilled(Mesh& mesh, const FillPlan& plan, bool opaque) {
  if (color.a > 0 || gradient) {
    int body = mesh.fill(screen_, plan.centre, colors_, plan.centreColor);
    // Only an opaque body may hide the shadow; through a translucent one the shadow must still
    // show.
    if (opaque) mesh.occlude(plan.shadowFill, body);
  }
  if (plan.halfLine > 0) {
    stroke_.clear();
    for (Vec2 p : screen_) stroke_.push_back({p, plan.halfLine, outline, 0});
    mesh.stroke(stroke_, true);
  }
}

}  // namespace rw
