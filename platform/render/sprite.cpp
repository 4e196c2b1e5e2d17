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

void Sprite::draw(RenderContext& ctx) {
  if (color.a <= 0 && outlineWidth <= 0) return;
  const Transform& t = transform();
  const Vec3 pos = t.position(), scale = t.lossyScale();
  const Quat rot = t.rotation();
  const float ppu = ctx.pixelsPerUnit();
  const float meanScale = (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
  auto toScreen = [&](Vec2 local) { return ctx.toScreen(pos + rot.rotate({local.x * scale.x, local.y * scale.y, 0})); };
  const Vec2 half = size * 0.5f;

  // A shadow's offset and softness grow with the sprite, within limits.
  const float minSide = std::min(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y));
  const float shadowOffset = std::clamp(minSide * 0.08f, 0.03f, 0.14f);
  const Vec2 shadowShift = Vec2{shadowOffset, shadowOffset * 1.3f} * ppu;  // screen y is down
  const float blur = std::max(shadowOffset * 1.6f * ppu, 2.0f);
  const Color shadowColor = kShadow.withAlpha(kShadow.a * color.a);

  if (image) {
    Vec2 corners[4] = {toScreen({-half.x, half.y}), toScreen({half.x, half.y}), toScreen({half.x, -half.y}),
                       toScreen({-half.x, -half.y})};
    Mesh& mesh = ctx.mesh(image.get());
    if (shadow) {
      Vec2 shifted[4];
      for (int i = 0; i < 4; ++i) shifted[i] = corners[i] + shadowShift;
      mesh.texturedQuad(shifted, shadowColor);
    }
    mesh.texturedQuad(corners, color);
    return;
  }

  float radiusPx = std::max(std::fabs(half.x * scale.x), std::fabs(half.y * scale.y)) * ppu;
  int segments = 0;
  switch (shape) {
    case SpriteShape::RoundedBox: segments = outline::segmentsFor(cornerRadius * meanScale * ppu, kPi * 0.5f); break;
    case SpriteShape::Capsule:
      segments = outline::segmentsFor(std::min(std::fabs(half.x * scale.x), std::fabs(half.y * scale.y)) * ppu, kPi) * 2;
      break;
    default: segments = outline::segmentsFor(radiusPx); break;
  }
  rebuildOutline(segments);
  if (localOutline_.size() < 3) return;

  Vec2 centreLocal{};
  if (shape == SpriteShape::Polygon) {
    for (Vec2 p : localOutline_) centreLocal += p;
    centreLocal = centreLocal / static_cast<float>(localOutline_.size());
  }
  screen_.clear();
  for (Vec2 p : localOutline_) screen_.push_back(toScreen(p));
  const Vec2 centre = toScreen(centreLocal);
  Mesh& mesh = ctx.mesh(nullptr);

  if (shape == SpriteShape::Ring) {
    std::vector<StrokePoint>& ring = stroke_;
    ring.clear();
    float halfWidth = thickness * meanScale * ppu * 0.5f;
    if (shadow) {
      // A stroke has only a thin soft rim, so a ring's shadow is kept faint instead.
      const Color faint = shadowColor.withAlpha(shadowColor.a * 0.55f);
      for (Vec2 p : screen_) ring.push_back({p + shadowShift, halfWidth + blur * 0.35f, faint, 0});
      mesh.stroke(ring, true);
      ring.clear();
    }
    for (Vec2 p : screen_) ring.push_back({p, halfWidth, color, 0});
    mesh.stroke(ring, true);
    return;
  }

  int shadowFill = -1;
  if (shadow) {
    // The shadow is blurred, so a coarser outline does and costs less.
    size_t step = std::max<size_t>(1, screen_.size() / 10);
    offset_.clear();
    for (size_t i = 0; i < screen_.size(); i += step) offset_.push_back(screen_[i] + shadowShift);
    shadowFill = mesh.fill(offset_, centre + shadowShift, {&shadowColor, 1}, shadowColor, blur * 0.5f, blur * 0.5f);
  }

  colors_.clear();
  Color centreColor = color;
  if (gradient) {
    Bounds local = spriteBounds();
    float top = local.max().y, height = std::max(local.size.y, 1e-6f);
    for (Vec2 p : localOutline_) colors_.push_back(color.lerp(*gradient, clamp01((top - p.y) / height)));
    centreColor = color.lerp(*gradient, clamp01((top - centreLocal.y) / height));
  } else {
    colors_.push_back(color);
  }

  const float halfLine = outline.a > 0 ? outlineWidth * meanScale * ppu * 0.5f : 0.0f;
  const bool opaque = color.a >= 1 && (!gradient || gradient->a >= 1);
  if (halfLine > 0 && opaque) {
    // An opaque body hides the inner half of a shape grown by the outline: two fills cost
    // far less than a stroke.
    outline::offset(screen_, centre, halfLine, offset_);
    mesh.occlude(shadowFill, mesh.fill(offset_, centre, {&outline, 1}, outline));
    outline::offset(screen_, centre, -halfLine, offset_);
    mesh.fill(offset_, centre, colors_, centreColor);
    return;
  }
  if (color.a > 0 || gradient) {
    int body = mesh.fill(screen_, centre, colors_, centreColor);
    if (opaque) mesh.occlude(shadowFill, body);
  }
  if (halfLine > 0) {
    stroke_.clear();
    for (Vec2 p : screen_) stroke_.push_back({p, halfLine, outline, 0});
    mesh.stroke(stroke_, true);
  }
}

}  // namespace rw
