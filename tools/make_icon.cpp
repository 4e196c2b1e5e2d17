// make_icon: draws Ropeworks' desktop icon in the menu's own colours.
//
//   make_icon <output.png> [size]
//
// A rounded tile of sky over the menu's green hill, with the orange crate hanging on a rope
// from a peg. Drawn with coverage-based anti-aliasing and written as an RGBA PNG whose image
// data sits in stored (uncompressed) deflate blocks, so the tool needs nothing beyond the
// standard library. The output is the same byte for byte on every run.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgba { float r, g, b, a; };

Rgba hex(uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

Rgba mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Signed distances in the unit square (0,0 top-left, 1,1 bottom-right); negative is inside.
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float segment(float x, float y, float ax, float ay, float bx, float by) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t);
}

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), pixels_(size_t(size) * size, Rgba{0, 0, 0, 0}) {}

  // Paints `color` wherever the distance field `d` is inside, with a one-pixel soft edge.
  template <class Field, class Shade>
  void fill(Field d, Shade color) {
    const float px = 1.0f / size_;
    for (int j = 0; j < size_; ++j)
      for (int i = 0; i < size_; ++i) {
        float x = (i + 0.5f) * px, y = (j + 0.5f) * px;
        float cover = std::clamp(0.5f - d(x, y) / px, 0.0f, 1.0f);
        if (cover <= 0) continue;
        Rgba src = color(x, y);
        src.a *= cover;
        Rgba& dst = pixels_[size_t(j) * size_ + i];
        float a = src.a + dst.a * (1 - src.a);
        if (a <= 0) continue;
        auto over = [&](float s, float t) { return (s * src.a + t * dst.a * (1 - src.a)) / a; };
        dst = {over(src.r, dst.r), over(src.g, dst.g), over(src.b, dst.b), a};
      }
  }

  std::vector<uint8_t> rgba8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (const Rgba& p : pixels_)
      for (float v : {p.r, p.g, p.b, p.a}) out.push_back(byte(v));
    return out;
  }

  int size() const { return size_; }

 private:
  int size_;
  std::vector<Rgba> pixels_;
};

void draw(Canvas& c) {
  auto solid = [](Rgba col) { return [col](float, float) { return col; }; };
  auto tile = [](float x, float y) { return roundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.18f); };
  // Sky, lighter towards the horizon, as behind the menu.
  c.fill(tile, [](float, float y) { return mix(hex(0x8ecae6), hex(0xe0f4fb), y); });
  // The green hill, clipped to the tile.
  c.fill([&](float x, float y) { return std::max(circle(x, y, 0.5f, 1.36f, 0.55f), tile(x, y)); },
         [](float, float y) { return mix(hex(0x6cbb47), hex(0x4f8a33), std::clamp((y - 0.72f) * 4, 0.0f, 1.0f)); });
  // The rope, sagging a little from the peg to the crate.
  const float pegX = 0.5f, pegY = 0.17f, crateY = 0.52f;
  auto rope = [&](float x, float y) {
    float best = 1e9f;
    const int n = 16;
    for (int k = 0; k < n; ++k) {
      float t0 = float(k) / n, t1 = float(k + 1) / n;
      auto at = [&](float t) { return std::array<float, 2>{pegX + 0.035f * std::sin(t * 3.14159f), pegY + (crateY - 0.12f - pegY) * t}; };
      auto a = at(t0), b = at(t1);
      best = std::min(best, segment(x, y, a[0], a[1], b[0], b[1]));
    }
    return best - 0.022f;
  };
  c.fill(rope, solid(hex(0x5b3820)));
  c.fill([&](float x, float y) { return rope(x, y) + 0.01f; }, solid(hex(0xa0693f)));
  // The peg.
  c.fill([&](float x, float y) { return circle(x, y, pegX, pegY, 0.055f); }, solid(hex(0x2b2d42)));
  c.fill([&](float x, float y) { return circle(x, y, pegX, pegY, 0.038f); }, solid(hex(0x5c677d)));
  // The crate with its band.
  auto crate = [&](float x, float y) { return roundedBox(x, y, 0.5f, crateY, 0.15f, 0.15f, 0.035f); };
  c.fill(crate, [&](float, float y) { return mix(hex(0xf4a259), hex(0xd9773a), (y - crateY + 0.15f) / 0.3f); });
  c.fill([&](float x, float y) { return std::max(crate(x, y), std::abs(y - crateY) - 0.025f); }, solid(hex(0x7a3e1d)));
}

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void putBE(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
  putBE(png, uint32_t(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  png.insert(png.end(), typed.begin(), typed.end());
  putBE(png, crc32(typed.data(), typed.size()));
}

std::vector<uint8_t> encodePng(const Canvas& c) {
  const int n = c.size();
  std::vector<uint8_t> pixels = c.rgba8(), raw;
  for (int j = 0; j < n; ++j) {
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), pixels.begin() + size_t(j) * n * 4, pixels.begin() + size_t(j + 1) * n * 4);
  }
  // zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32 of the data.
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0;) {
    size_t len = std::min<size_t>(65535, raw.size() - at);
    bool last = at + len == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(uint8_t(len));
    z.push_back(uint8_t(len >> 8));
    z.push_back(uint8_t(~len));
    z.push_back(uint8_t(~len >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + len);
    at += len;
    if (last) break;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  putBE(z, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, header;
  putBE(header, uint32_t(n));
  putBE(header, uint32_t(n));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_icon <output.png> [size]\n");
    return 2;
  }
  int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: size must be 16..1024\n");
    return 2;
  }
  Canvas canvas(size);
  draw(canvas);
  std::vector<uint8_t> png = encodePng(canvas);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  if (!out) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
