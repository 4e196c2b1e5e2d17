#include "platform/ui/look.hpp"

#include <algorithm>

#include "platform/render/draw.hpp"

namespace rw::look {

void softShadow(const Rect& r, float radius, float strength) {
  // Layers that grow by a pixel or two each and add up to a soft fall-off at the rim.
  constexpr int kLayers = 8;
  float reach = std::clamp(std::min(r.w, r.h) * 0.07f, 3.0f, 16.0f);
  float drop = reach * 0.5f;
  for (int i = kLayers; i >= 1; --i) {
    float grow = reach * static_cast<float>(i) / kLayers;
    Rect layer = inflate(Rect{r.x, r.y + drop, r.w, r.h}, grow);
    draw::roundedRect(layer, radius + grow, Color(0.03f, 0.05f, 0.10f, 0.04f * strength));
  }
}

void buttonFace(const Rect& r, float radius, Color fill) {
  softShadow(r, radius, fill.a);
  Color lip{fill.r * 0.72f, fill.g * 0.72f, fill.b * 0.72f, fill.a};
  float lipHeight = std::max(2.0f, r.h * 0.07f);
  draw::roundedRect(r, radius, lip);
  draw::roundedRect(Rect{r.x, r.y, r.w, r.h - lipHeight}, radius, fill);
  // The highlight fades out towards the middle, as light from above would.
  Rect band{r.x + radius * 0.5f, r.y + r.h * 0.08f, r.w - radius, (r.h - lipHeight) * 0.42f};
  draw::roundedRect(band, std::min(radius, band.h * 0.5f), Color(1, 1, 1, 0.13f * fill.a));
}

}  // namespace rw::look
