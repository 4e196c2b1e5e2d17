#pragma once
// Turning a string into pictures: the glyphs in white with their coverage in alpha (tinted when
// drawn), and for outlined text a second picture of the glyphs grown by the outline width, so
// fill and outline always line up. Shared by the canvas's text labels and the GUI pass.
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The pictures of the texts drawn lately, shared by every label and the GUI pass. A text is
// rasterised once per string and style and drawn from here after; colours are applied when
// drawing, so a colour change costs nothing, and a label whose scale animates (a breathing
// title) meets the same few pixel sizes again and again. Once the pictures together take more
// than their bound, the least recently drawn go: a score that changes every second makes a
// new picture per value but does not grow memory.
class TextPictures {
 public:
  // A text's pictures as its style lays them out: the fill and, for an outlined style, the
  // outline (white, the coverage in alpha), drawn `left` pixels into a picture `width` pixels
  // wide. A single line laid out to a wider box is set by the font library in a picture as wide
  // as the box (centred or to the right); it is the same line whatever the box, so it is kept
  // once at its own width and placed where the library would have put it.
  struct Picture {
    Texture* fill = nullptr;
    Texture* outline = nullptr;  // none without an outline
    int width = 0, left = 0;
  };

  // Pictures of the menu's breathing title at each of its sizes, the level screen's labels
  // and a level's texts together stay well below this.
  static constexpr size_t kDefaultBound = size_t{16} << 20;

  explicit TextPictures(Fonts& fonts, size_t byteBound = kDefaultBound);
  ~TextPictures();
  TextPictures(const TextPictures&) = delete;
  TextPictures& operator=(const TextPictures&) = delete;

  // The pictures of `text` in `style`, made now unless held; nullopt for an empty string or
  // without a font. Valid until the next call.
  std::optional<Picture> get(const std::string& text, const TextStyle& style);
  // Draws `text` in `box`: aligned horizontally as the style says, centred vertically.
  void draw(const std::string& text, const TextStyle& style, const Rect& box, const TextLook& look);

  Fonts& fonts() { return fonts_; }
  // What the held pictures take: their pixels, and the renderer's copy of them.
  size_t bytes() const { return bytes_; }
  size_t count() const { return entries_.size(); }
  // Texts rasterised since this was made (each miss of the cache is one).
  long long made() const { return made_; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    Key key;
    TexturePtr fill, outline;  // no fill: nothing to draw (no font)
    size_t bytes = 0;
    int lineWidth = 0;   // a single line's own width (the picture's, less the outline's room)
    int centring = -1;   // how the font library rounds a centred line: 0 or 1 (-1: not yet known)
  };
  using Entries = std::list<Entry>;

  Entry* find(const Key& key);
  Entry& make(Key key);
  std::optional<Picture> laidOut(Entry& entry, const TextStyle& style);
  std::optional<int> centring(Entry& entry);
  void evict();

  Fonts& fonts_;
  size_t bound_;
  size_t bytes_ = 0;
  long long made_ = 0;
  Entries entries_;  // the most recently drawn first
  std::unordered_map<Key, Entries::iterator, KeyHash> index_;
};

}  // namespace rw
