#include "platform/ui/ui_text.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ui/ui.hpp"

namespace rw {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void UIText::drawIn(const Rect& box, float pixelsPerUnit, Color tint) {
  Ui* ui = services().find<Ui>();
  if (text_.empty() || !ui) return;
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  style.bold = bold;
  style.align = align;
  style.outlinePixels = outline.a > 0 ? std::max(1, static_cast<int>(std::lround(style.pixelSize * 0.08f))) : 0;
  // A single word is never broken: it may leave a narrow box rather than lose its tail.
  if (text_.find(' ') != std::string::npos) style.wrapWidth = std::max(1, static_cast<int>(std::floor(box.w)));
  TextLook look{times(color, tint), times(outline, tint), shadow};
  sprite_.draw(ui->fonts(), text_, style, box, look);
}

void UIText::dumpState(nlohmann::json& out) const { out["text"] = text_; }

}  // namespace rw
