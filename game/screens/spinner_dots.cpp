#include "game/screens/spinner_dots.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/loop/engine.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

namespace rw::game {

namespace {

// A soft-edged white disc, tinted by the GUI colour when drawn.
const Texture& disc() {
  static const std::shared_ptr<Texture> texture = [] {
    constexpr int kSize = 32;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
        float edge = kSize / 2.0f - std::sqrt(dx * dx + dy * dy);
        uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::clamp(edge, 0.0f, 1.0f) * 255.0f);
      }
    return Texture::fromPixels(kSize, kSize, rgba.data());
  }();
  return *texture;
}

}  // namespace

void SpinnerDots::onGui() {
  std::optional<Rect> box = engine().ui().screenRectOf(gameObject());
  if (!box || dots <= 0) return;
  Gui& gui = engine().gui();
  Color before = gui.color();

  float side = std::min(box->w, box->h);
  float dotPixels = side * dotSize;
  float radius = (side - dotPixels) / 2;
  Vec2 centre{box->x + box->w / 2, box->y + box->h / 2};
  float turn = transform().rotation().zDegrees();
  for (int i = 0; i < dots; ++i) {
    // Dots behind the leading one trail it the way it turns (clockwise when trun is positive).
    float fade = 1.0f - static_cast<float>(i) / static_cast<float>(dots);
    float degrees = turn + 90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(dots);
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    float size = dotPixels * (0.55f + 0.45f * fade);
    // Screen y grows downward: a counter-clockwise world angle goes up the screen.
    Vec2 at{centre.x + radius * std::cos(rad), centre.y - radius * std::sin(rad)};
    gui.setColor(color.withAlpha(color.a * (0.2f + 0.8f * fade)));
    gui.drawTexture({at.x - size / 2, at.y - size / 2, size, size}, disc());
  }
  gui.setColor(before);
}

}  // namespace rw::game
