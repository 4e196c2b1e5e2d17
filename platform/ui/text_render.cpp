#include "platform/ui/text_render.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/draw.hpp"
#include "platform/ui/font.hpp"

namespace rw {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int ttfAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
  }
}

// The coverage of every pixel of `rgba`, placed `pad` pixels in on a (w + 2 pad) x (h + 2 pad) grid.
std::vector<uint8_t> paddedCoverage(const SDL_Surface& rgba, int pad) {
  int w = rgba.w + 2 * pad, h = rgba.h + 2 * pad;
  std::vector<uint8_t> a(static_cast<size_t>(w) * h, 0);
  const auto* base = static_cast<const uint8_t*>(rgba.pixels);
  for (int y = 0; y < rgba.h; ++y)
    for (int x = 0; x < rgba.w; ++x) a[static_cast<size_t>(y + pad) * w + (x + pad)] = base[y * rgba.pitch + x * 4 + 3];
  return a;
}

// Grows the glyphs by `r` pixels: each pixel takes the strongest coverage within a disc around
// it, faded over the disc's last pixel so the outline's rim stays smooth.
std::vector<uint8_t> dilate(const std::vector<uint8_t>& a, int w, int h, int r) {
  std::vector<uint8_t> out(a.size(), 0);
  float reach = static_cast<float>(r) + 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r && best < 255; ++dy) {
        int yy = y + dy;
        if (yy < 0 || yy >= h) continue;
        for (int dx = -r; dx <= r; ++dx) {
          int xx = x + dx;
          if (xx < 0 || xx >= w) continue;
          uint8_t v = a[static_cast<size_t>(yy) * w + xx];
          if (v == 0) continue;
          float weight = std::clamp(reach - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
          best = std::max(best, v * weight);
        }
      }
      out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::lround(best));
    }
  return out;
}

// `v` held to 1/64 of a pixel. A box whose size animates about a fixed centre computes that
// centre with a float error of a few millionths; a text meant to sit at a half pixel would
// then round to one side or the other from frame to frame and shiver.
float steady(float v) { return std::round(v * 64.0f) / 64.0f; }

std::vector<uint8_t> whiteRgba(const std::vector<uint8_t>& coverage) {
  std::vector<uint8_t> rgba(coverage.size() * 4, 255);
  for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  return rgba;
}

}  // namespace

std::optional<TextImage> rasterizeText(Fonts& fonts, std::string_view text, const TextStyle& style) {
  if (text.empty()) return std::nullopt;
  TTF_Font* font = fonts.get(style.bold, style.pixelSize);
  if (!font) return std::nullopt;
  std::string utf8(text);
  TTF_SetFontWrappedAlign(font, ttfAlign(style.align));
  SurfacePtr glyphs(TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                   static_cast<Uint32>(std::max(0, style.wrapWidth))));
  if (!glyphs) return std::nullopt;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::nullopt;

  int pad = std::max(0, style.outlinePixels);
  TextImage image;
  image.width = rgba->w + 2 * pad;
  image.height = rgba->h + 2 * pad;
  std::vector<uint8_t> coverage = paddedCoverage(*rgba, pad);
  image.fill = whiteRgba(coverage);
  if (pad > 0) image.outline = whiteRgba(dilate(coverage, image.width, image.height, pad));
  return image;
}

Rect placeText(Vec2 size, const Rect& box, TextAlign align) {
  float x = box.x;
  if (align == TextAlign::Center) x = box.x + (box.w - size.x) * 0.5f;
  if (align == TextAlign::Right) x = box.x + box.w - size.x;
  float y = box.y + (box.h - size.y) * 0.5f;
  return {std::round(steady(x)), std::round(steady(y)), size.x, size.y};
}

size_t TextPictures::KeyHash::operator()(const Key& key) const {
  const TextStyle& s = key.style;
  size_t h = std::hash<std::string>{}(key.text);
  for (int v : {s.pixelSize, s.bold ? 1 : 0, static_cast<int>(s.align), s.outlinePixels, s.wrapWidth})
    h = h * 1000003u ^ std::hash<int>{}(v);
  return h;
}

TextPictures::TextPictures(Fonts& fonts, size_t byteBound) : fonts_(fonts), bound_(byteBound) {}
TextPictures::~TextPictures() = default;

namespace {

// Whether `text`, one line, is no wider than its style's wrap width: the font library then
// breaks nothing.
bool fitsOnOneLine(Fonts& fonts, const std::string& text, const TextStyle& style) {
  TTF_Font* font = fonts.get(style.bold, style.pixelSize);
  int width = 0;
  return font && TTF_SizeUTF8(font, text.c_str(), &width, nullptr) == 0 && width <= style.wrapWidth;
}

// Whether `wide` is `narrow` moved `shift` pixels to the right, coverage for coverage.
bool movedBy(const TextImage& narrow, const TextImage& wide, int shift) {
  if (wide.height != narrow.height) return false;
  for (int y = 0; y < wide.height; ++y)
    for (int x = 0; x < wide.width; ++x) {
      const int from = x - shift;
      const uint8_t before = from >= 0 && from < narrow.width ? narrow.fill[(static_cast<size_t>(y) * narrow.width + from) * 4 + 3] : 0;
      if (wide.fill[(static_cast<size_t>(y) * wide.width + x) * 4 + 3] != before) return false;
    }
  return true;
}

}  // namespace

std::optional<TextPictures::Picture> TextPictures::get(const std::string& text, const TextStyle& style) {
  if (text.empty()) return std::nullopt;
  auto whole = [](const Entry& e) -> std::optional<Picture> {
    if (!e.fill) return std::nullopt;
    return Picture{e.fill.get(), e.outline.get(), e.fill->width(), 0};
  };
  Key key{text, style};
  if (const Entry* exact = find(key)) return whole(*exact);  // wrapped text, or a line with no box
  // A single line that fits its box: kept once at its own width, whatever the box.
  if (style.wrapWidth > 0 && text.find('\n') == std::string::npos) {
    Key line{text, style};
    line.style.wrapWidth = 0;
    Entry* entry = find(line);
    if (!entry && fitsOnOneLine(fonts_, text, style)) entry = &make(std::move(line));
    if (entry && entry->fill && entry->lineWidth <= style.wrapWidth)
      if (auto picture = laidOut(*entry, style)) return picture;
  }
  return whole(make(std::move(key)));
}

TextPictures::Entry* TextPictures::find(const Key& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, it->second);
  return &*it->second;
}

TextPictures::Entry& TextPictures::make(Key key) {
  Entry entry;
  entry.key = key;
  entry.bytes = key.text.size();
  if (auto image = rasterizeText(fonts_, key.text, key.style)) {
    entry.fill = Texture::fromPixels(image->width, image->height, image->fill.data());
    if (!image->outline.empty()) entry.outline = Texture::fromPixels(image->width, image->height, image->outline.data());
    // Our pixels and the renderer's copy of them.
    entry.bytes += (image->fill.size() + image->outline.size()) * 2;
    entry.lineWidth = image->width - 2 * std::max(0, key.style.outlinePixels);
  }
  ++made_;
  bytes_ += entry.bytes;
  entries_.push_front(std::move(entry));
  index_.emplace(std::move(key), entries_.begin());
  evict();
  return entries_.front();
}

// The line's own picture, placed in the picture as wide as the box that the font library makes:
// a left-aligned line keeps its own width, a right-aligned one sits at the right, a centred one
// in the middle, rounded as the library rounds. nullopt when that is not known.
std::optional<TextPictures::Picture> TextPictures::laidOut(Entry& entry, const TextStyle& style) {
  Picture picture{entry.fill.get(), entry.outline.get(), entry.fill->width(), 0};
  const int room = style.wrapWidth - entry.lineWidth;
  if (room <= 0 || style.align == TextAlign::Left) return picture;
  picture.width += room;
  if (style.align == TextAlign::Right) {
    picture.left = room;
    return picture;
  }
  const std::optional<int> rounding = centring(entry);
  if (!rounding) return std::nullopt;
  picture.left = (room + *rounding) / 2;
  return picture;
}

// A centred line in a picture one pixel wider than itself sits 0 or 1 pixel in, as the font
// library rounds the line's width, and so in every wider one: found once, by making the line
// in both. nullopt when the wider picture is not the line moved (another library).
std::optional<int> TextPictures::centring(Entry& entry) {
  constexpr int kNotMoved = 2;
  if (entry.centring < 0) {
    TextStyle plain = entry.key.style;
    plain.outlinePixels = 0;
    const auto narrow = rasterizeText(fonts_, entry.key.text, plain);
    plain.wrapWidth = entry.lineWidth + 1;
    const auto wide = rasterizeText(fonts_, entry.key.text, plain);
    entry.centring = kNotMoved;
    if (narrow && wide)
      for (int shift : {0, 1})
        if (movedBy(*narrow, *wide, shift)) {
          entry.centring = shift;
          break;
        }
  }
  if (entry.centring == kNotMoved) return std::nullopt;
  return entry.centring;
}

// The least recently drawn go first; the picture just made always stays.
void TextPictures::evict() {
  while (bytes_ > bound_ && entries_.size() > 1) {
    Entry& last = entries_.back();
    bytes_ -= last.bytes;
    index_.erase(last.key);
    entries_.pop_back();
  }
}

void TextPictures::draw(const std::string& text, const TextStyle& style, const Rect& box, const TextLook& look) {
  const std::optional<Picture> picture = get(text, style);
  if (!picture) return;
  Texture& fill = *picture->fill;
  const float w = static_cast<float>(fill.width()), h = static_cast<float>(fill.height());
  Rect at = placeText({static_cast<float>(picture->width), h}, box, style.align);
  at = {at.x + static_cast<float>(picture->left), at.y, w, h};

  bool outlined = picture->outline && look.outline.a > 0;
  if (look.shadow) {
    float drop = std::max(1.0f, std::round(style.pixelSize * 0.06f));
    Texture& shape = outlined ? *picture->outline : fill;
    draw::texturedQuad(shape, Rect{at.x + drop, at.y + drop, w, h}, Color(0.05f, 0.07f, 0.12f, 0.45f * look.color.a));
  }
  if (outlined) draw::texturedQuad(*picture->outline, at, look.outline);
  draw::texturedQuad(fill, at, look.color);
}

}  // namespace rw
