#pragma once
// A text label on a canvas: the text in DejaVu Sans, fontSize in UI units, aligned left, centred
// or right in the element's rectangle and centred vertically; lines break at '\n' and between
// words that would leave the rectangle. An optional outline (a colour with alpha > 0) and a soft
// shadow keep it readable over a bright sky. Its pictures come from the UI's shared text
// pictures (text_render.hpp), made once per text and size.
#include <optional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/text_render.hpp"

namespace rw {

class UIText : public Component {
 public:
  float fontSize = 32;
  Color color = Color::white();
  TextAlign align = TextAlign::Center;
  bool bold = false;
  Color outline = Color::clear();  // alpha 0: no outline
  bool shadow = false;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  // The scene's "text" field.
  std::string& textField() { return text_; }

  // Draws the label in `box`, at `pixelsPerUnit` pixels per UI unit, its colour multiplied by `tint`.
  void drawIn(const Rect& box, float pixelsPerUnit, Color tint);
  // Where the text's letters land when drawn in `box` (screen pixels, top-left origin): the
  // box the glyphs' ink covers, measured by making the picture; nullopt for an empty text or
  // without a font. For layout checks.
  std::optional<Rect> textRectIn(const Rect& box, float pixelsPerUnit) const;

  void dumpState(nlohmann::json& out) const override;

 private:
  TextStyle styleFor(const Rect& box, float pixelsPerUnit) const;

  std::string text_;
};

}  // namespace rw
