#pragma once
// Turning a string into pictures: the glyphs in white with their coverage in alpha (tinted when
// drawn), and for outlined text a second picture of the glyphs grown by the outline width, so
// fill and outline always line up. Shared by the canvas's text labels and the GUI pass.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/rect.hpp"

namespace rw {

class Fonts;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  int outlinePixels = 0;  // 0: no outline picture
  int wrapWidth = 0;      // pixels; lines longer than this break between words (0: only at '\n')
  bool operator==(const TextStyle&) const = default;
};

// RGBA pictures of the same size; the glyphs sit `outlinePixels` in from every side.
struct TextImage {
  int width = 0, height = 0;
  std::vector<uint8_t> fill;
  std::vector<uint8_t> outline;  // empty without an outline
};

// nullopt for an empty string or when no font is available.
std::optional<TextImage> rasterizeText(Fonts& fonts, std::string_view text, const TextStyle& style);

// How a text picture is laid into its box and coloured.
struct TextLook {
  Color color = Color::white();
  Color outline = Color::clear();  // drawn when the style has outlinePixels and alpha > 0
  bool shadow = false;             // a soft dark copy below and to the right
};

// Where a text picture `size` pixels big lands in `box`: aligned horizontally as `align` says,
// centred vertically, on whole pixels (they keep the glyphs as sharp as the font made them).
Rect placeText(Vec2 size, const Rect& box, TextAlign align);

// One label's pictures, made again only when its text or style changes (colours are applied
// when drawing, so a colour change costs nothing).
class TextSprite {
 public:
  // Draws `text` in `box`: aligned horizontally as the style says, centred vertically.
  void draw(Fonts& fonts, const std::string& text, const TextStyle& style, const Rect& box, const TextLook& look);
  // The size of the picture last made, in pixels (0 x 0 before the first draw).
  Vec2 size() const;

 private:
  void refresh(Fonts& fonts, const std::string& text, const TextStyle& style);
  std::string text_;
  TextStyle style_;
  bool made_ = false;
  TexturePtr fill_, outline_;
};

}  // namespace rw
