#include "platform/ui/ui_text.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ui/ui.hpp"

namespace rw {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Coverage below this is the faint edge of anti-aliasing, not ink.
constexpr uint8_t kInkAlpha = 64;

}  // namespace

TextStyle UIText::styleFor(const Rect& box, float pixelsPerUnit) const {
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  style.bold = bold;
  style.align = align;
  style.outlinePixels = outline.a > 0 ? std::max(1, static_cast<int>(std::lround(style.pixelSize * 0.08f))) : 0;
  // A single word is never broken: it may leave a narrow box rather than lose its tail.
  if (text_.find(' ') != std::string::npos) style.wrapWidth = std::max(1, static_cast<int>(std::floor(box.w)));
  return style;
}

void UIText::drawIn(const Rect& box, float pixelsPerUnit, Color tint) {
  Ui* ui = services().find<Ui>();
  if (text_.empty() || !ui) return;
  TextLook look{times(color, tint), times(outline, tint), shadow};
  ui->texts().draw(text_, styleFor(box, pixelsPerUnit), box, look);
}

std::optional<Rect> UIText::textRectIn(const Rect& box, float pixelsPerUnit) const {
  Ui* ui = services().find<Ui>();
  if (text_.empty() || !ui) return std::nullopt;
  TextStyle style = styleFor(box, pixelsPerUnit);
  const std::optional<TextPictures::Picture> picture = ui->texts().get(text_, style);
  if (!picture) return std::nullopt;
  const Texture& fill = *picture->fill;
  const int width = fill.width(), height = fill.height();
  const std::vector<uint8_t>& rgba = fill.pixels();
  Rect at = placeText({static_cast<float>(picture->width), static_cast<float>(height)}, box, style.align);
  at.x += static_cast<float>(picture->left);
  // The picture has room for the font's whole line height: keep only the rows and columns that
  // the glyphs cover, so that two labels count as overlapping only where their letters do.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] > kInkAlpha) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return std::nullopt;
  return Rect{at.x + left, at.y + top, static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1)};
}

void UIText::dumpState(nlohmann::json& out) const { out["text"] = text_; }

}  // namespace rw
