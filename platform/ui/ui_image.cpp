/*
 * Paints a canvas image as a picture when its sprite names one that can be had, and otherwise as a
 * box, rounded box or circle. Both ways share one colour, the product of the component's, the
 * sprite's and the caller's tint.
 */
#include "platform/ui/ui_image.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/render/draw.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/texture_cache.hpp"
#include "platform/ui/look.hpp"

namespace rw {

namespace {

// The largest rectangle of the picture's proportions inside `box`, centred.
Rect fitted(const Rect& box, const Texture& t) {
  // An empty picture or box has no proportions to keep, and this also avoids dividing by zero.
  if (t.width() <= 0 || t.height() <= 0 || box.w <= 0 || box.h <= 0) return box;
  // The tighter axis decides: a 200 x 100 picture in a 100 x 100 box gets k = 0.5, so it is 100 x
  // 50 and starts 25 down.
  float k = std::min(box.w / t.width(), box.h / t.height());
  float w = t.width() * k, h = t.height() * k;
  return {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
}

void drawShape(const SpriteRef& s, const Rect& box, float pixelsPerUnit, Color colour, bool shadow) {
  switch (s.shape) {
    case ImageShape::Box:
      if (shadow) look::softShadow(box, 0, colour.a);
      draw::fillRect(box, colour);
      break;
    case ImageShape::RoundedBox: {
      float radius = s.cornerRadius * pixelsPerUnit;
      if (shadow) look::softShadow(box, radius, colour.a);
      draw::roundedRect(box, radius, colour);
      break;
    }
    case ImageShape::Circle: {
      float radius = std::min(box.w, box.h) * 0.5f;
      // A square whose corner radius is half its side is round, so the shadow matches the circle.
      if (shadow) look::softShadow(Rect{center(box).x - radius, center(box).y - radius, 2 * radius, 2 * radius}, radius, colour.a);
      draw::circle(center(box), radius, colour);
      break;
    }
  }
}

}  // namespace

void UIImage::drawIn(const Rect& box, float pixelsPerUnit, Color tint) const {
  Color colour = look::multiply(look::multiply(color, sprite_.color), tint);
  // Fully transparent means no shadow either.
  if (colour.a <= 0) return;
  Renderer* renderer = services().find<Renderer>();
  if (!sprite_.image.empty() && renderer) {
    // A picture that cannot be read was reported once by the cache; its shape stands in.
    if (TexturePtr t = renderer->textures().get(sprite_.image)) {
      Rect at = preserveAspect ? fitted(box, *t) : box;
      if (shadow) look::softShadow(at, 0, colour.a * 0.6f);
      draw::texturedQuad(*t, at, colour);
      return;
    }
  }
  drawShape(sprite_, box, pixelsPerUnit, colour, shadow);
}

void UIImage::dumpState(nlohmann::json& out) const {
  out["sprite"] = sprite_.image.empty() ? shapeName(sprite_.shape) : sprite_.image;
}

}  // namespace rw
