#include "platform/render/soft_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/render/texture.hpp"

// Texels are read as 32-bit words straight from RGBA bytes.
#if SDL_BYTEORDER != SDL_LIL_ENDIAN
#error "the rasterizer reads RGBA texels as little-endian words"
#endif

namespace rw::soft {

namespace {

struct Clip {
  int x0, y0, x1, y1;  // x1, y1 exclusive
};

// The first row from y on that `rows` holds.
int nextRow(int y, Rows rows) {
  if (rows.step == 1) return y;
  const int block = (y >= 0 ? y : y - rows.block + 1) / rows.block;  // rounded down
  int ahead = (rows.first - block) % rows.step;
  if (ahead < 0) ahead += rows.step;
  return ahead == 0 ? y : (block + ahead) * rows.block;
}

// Pixels shaded one by one: up to kShortRun of them (an edge's few) straight, longer stretches
// through scratch rows this long.
constexpr int kShortRun = 8, kChunk = 256;

// std::ceil is a library call on the baseline x86-64 target; this is the hot path.
inline int ceilInt(float v) {
  v = std::clamp(v, -1e8f, 1e8f);
  int i = static_cast<int>(v);
  return i + (static_cast<float>(i) < v ? 1 : 0);
}

// (x / 255) rounded, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Straight alpha of `src` (0xffrrggbb) over the target, two channels at a time in the
// 0x00ff00ff lanes; alpha 0..255.
inline uint32_t blend(uint32_t dst, uint32_t src, uint32_t a) {
  if (a >= 255) return src;
  const uint32_t w = a + (a >> 7), keep = 256 - w;
  uint32_t rb = (((src & 0x00ff00ffu) * w + (dst & 0x00ff00ffu) * keep) >> 8) & 0x00ff00ffu;
  uint32_t ag = (((src >> 8) & 0x00ff00ffu) * w + ((dst >> 8) & 0x00ff00ffu) * keep) & 0xff00ff00u;
  return rb | ag;
}

inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b) { return 0xff000000u | (r << 16) | (g << 8) | b; }

// v clamped to 0..255 and rounded; NaN gives 0. Written as two selects and a signed
// conversion so that loops of it vectorise.
inline uint32_t toByte(float v) {
  v = v > 0.0f ? v : 0.0f;
  v = v < 255.0f ? v : 255.0f;
  return static_cast<uint32_t>(static_cast<int32_t>(v + 0.5f));
}

// Texels packed as read from RGBA bytes (0xAABBGGRR), sampled in fixed point.
struct Sampler {
  const uint32_t* texels = nullptr;
  int width = 0, height = 0;
  bool smooth = true;

  // Texel at (x, y) in texel units, 16.16 fixed point, clamped at the borders; bilinear when
  // smooth. Returns 0xAABBGGRR.
  uint32_t sample(int32_t x, int32_t y) const {
    if (!smooth) {
      int ix = std::clamp((x + 32768) >> 16, 0, width - 1), iy = std::clamp((y + 32768) >> 16, 0, height - 1);
      return texels[static_cast<size_t>(iy) * width + ix];
    }
    int x0 = x >> 16, y0 = y >> 16;
    uint32_t fx = (static_cast<uint32_t>(x) >> 8) & 255, fy = (static_cast<uint32_t>(y) >> 8) & 255;
    int x1 = std::clamp(x0 + 1, 0, width - 1), y1 = std::clamp(y0 + 1, 0, height - 1);
    x0 = std::clamp(x0, 0, width - 1);
    y0 = std::clamp(y0, 0, height - 1);
    const uint32_t* r0 = texels + static_cast<size_t>(y0) * width;
    const uint32_t* r1 = texels + static_cast<size_t>(y1) * width;
    return mix(mix(r0[x0], r0[x1], fx), mix(r1[x0], r1[x1], fx), fy);
  }

  // Two channels at a time in the 0x00ff00ff lanes; t is 0..255.
  static uint32_t mix(uint32_t p, uint32_t q, uint32_t t) {
    const uint32_t w = 256 - t;
    uint32_t rb = (((p & 0x00ff00ffu) * w + (q & 0x00ff00ffu) * t) >> 8) & 0x00ff00ffu;
    uint32_t ga = ((((p >> 8) & 0x00ff00ffu) * w + ((q >> 8) & 0x00ff00ffu) * t)) & 0xff00ff00u;
    return rb | ga;
  }
};

// d(x, y) = a x + b y + c: signed distance in pixels, positive inside.
struct Edge {
  float a, b, c;
  float ylo, yhi;  // the edge's rows
  bool soft;
};

// The part of a row that an edge allows: x >= bound (a > 0) or x < bound (a < 0), with
// `shift` moving the edge outward (positive) or inward. A pixel exactly on a hard edge is
// inside for one of the two polygons sharing it, decided by the edge's direction.
inline bool limit(const Edge& e, float yc, float shift, int& lo, int& hi) {
  float row = e.b * yc + e.c + shift;
  if (e.a > 0) lo = std::max(lo, ceilInt(-row / e.a - 0.5f));
  else if (e.a < 0) hi = std::min(hi, ceilInt(-row / e.a - 0.5f) - 1);
  else if (row < 0 || (row == 0 && !(e.b > 0))) return false;
  return lo <= hi;
}

// A convex polygon's edges, walked row by row: edges join the rows they can affect in order of
// their top, and only the few near a row are looked at.
class EdgeList {
 public:
  bool build(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const Polygon& poly);
  void start(float band);
  // The edges within `band` rows of this row centre; rows must come in increasing order.
  const std::vector<const Edge*>& near(float yc);
  bool anySoft() const { return anySoft_; }

 private:
  std::vector<Edge> edges_;
  std::vector<const Edge*> order_, active_, near_;
  size_t next_ = 0;
  float band_ = 1;
  bool anySoft_ = false;
};

bool EdgeList::build(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const Polygon& poly) {
  const int n = poly.count;
  edges_.clear();
  anySoft_ = false;
  float area = 0;
  for (int k = 0; k < n; ++k) {
    const SDL_FPoint& p = vertices[static_cast<size_t>(indices[poly.first + k])].position;
    const SDL_FPoint& q = vertices[static_cast<size_t>(indices[poly.first + (k + 1) % n])].position;
    if (!std::isfinite(p.x + p.y)) return false;
    area += p.x * q.y - p.y * q.x;
  }
  if (std::fabs(area) < 1e-6f) return false;
  // Inside is to the left in screen space (y down) for a positive area.
  const float side = area > 0 ? 1.0f : -1.0f;
  for (int k = 0; k < n; ++k) {
    const SDL_FPoint& p = vertices[static_cast<size_t>(indices[poly.first + k])].position;
    const SDL_FPoint& q = vertices[static_cast<size_t>(indices[poly.first + (k + 1) % n])].position;
    if (p.x == q.x && p.y == q.y) continue;
    // Taken from the same endpoint whichever way round the edge runs, so that two polygons
    // sharing an edge get exactly opposite functions.
    bool forward = p.x < q.x || (p.x == q.x && p.y < q.y);
    const SDL_FPoint& s = forward ? p : q;
    const SDL_FPoint& t = forward ? q : p;
    float a = -(t.y - s.y), b = t.x - s.x;
    float len = std::sqrt(a * a + b * b);
    a /= len;
    b /= len;
    float c = -a * s.x - b * s.y;
    float sign = (forward ? 1.0f : -1.0f) * side;
    bool soft = poly.allSoft || (k < 32 && (poly.softEdges >> k) & 1u);
    anySoft_ = anySoft_ || soft;
    edges_.push_back({a * sign, b * sign, c * sign, std::min(p.y, q.y), std::max(p.y, q.y), soft});
  }
  return edges_.size() >= 3;
}

void EdgeList::start(float band) {
  band_ = band;
  order_.clear();
  for (const Edge& e : edges_) order_.push_back(&e);
  std::sort(order_.begin(), order_.end(), [](const Edge* a, const Edge* b) { return a->ylo < b->ylo; });
  active_.clear();
  next_ = 0;
}

const std::vector<const Edge*>& EdgeList::near(float yc) {
  while (next_ < order_.size() && order_[next_]->ylo - band_ <= yc) active_.push_back(order_[next_++]);
  near_.clear();
  size_t kept = 0;
  for (const Edge* e : active_) {
    if (yc > e->yhi + band_) continue;
    active_[kept++] = e;
    near_.push_back(e);
  }
  active_.resize(kept);
  return near_;
}

struct Plane {
  float gx[6], gy[6], g0[6];  // r, g, b, a (0..255), u, v as gx x + gy y + g0
};

// The linear function through three vertices' attributes; false when they are collinear.
bool planeOf(const SDL_Vertex& p, const SDL_Vertex& q, const SDL_Vertex& r, Plane& out) {
  float x0 = p.position.x, y0 = p.position.y;
  float dx1 = q.position.x - x0, dy1 = q.position.y - y0, dx2 = r.position.x - x0, dy2 = r.position.y - y0;
  float det = dx1 * dy2 - dy1 * dx2;
  if (std::fabs(det) < 1e-6f) return false;
  auto attrs = [](const SDL_Vertex& v, float out6[6]) {
    out6[0] = v.color.r; out6[1] = v.color.g; out6[2] = v.color.b; out6[3] = v.color.a;
    out6[4] = v.tex_coord.x; out6[5] = v.tex_coord.y;
  };
  float a0[6], a1[6], a2[6];
  attrs(p, a0);
  attrs(q, a1);
  attrs(r, a2);
  for (int k = 0; k < 6; ++k) {
    float d1 = a1[k] - a0[k], d2 = a2[k] - a0[k];
    out.gx[k] = (d1 * dy2 - d2 * dy1) / det;
    out.gy[k] = (d2 * dx1 - d1 * dx2) / det;
    out.g0[k] = a0[k] - out.gx[k] * x0 - out.gy[k] * y0;
  }
  return true;
}

// Runs of pixels: the inner loops of a frame, most of its pixels. Each is written so that the
// compiler vectorises it with the baseline x86-64 instructions (SSE2, no 32-bit lane multiply).
// They are kept out of line: inlined into the shading of a row, GCC leaves them scalar.

// One colour (0xffrrggbb) at one alpha over a run. Per channel this is blend()'s sum,
// (s w + d keep) >> 8; each channel's sum stays below 2^16, so it is worked out in 16-bit
// lanes, many channels an instruction.
[[gnu::noinline]] void blendRun(uint32_t* out, int count, uint32_t solid, uint32_t alpha) {
  const uint32_t w = alpha + (alpha >> 7);
  const uint16_t keep = static_cast<uint16_t>(256 - w);
  auto share = [&](int shift) { return static_cast<uint16_t>(((solid >> shift) & 255) * w); };
  const uint16_t s0 = share(0), s1 = share(8), s2 = share(16), s3 = share(24);
  auto* b = reinterpret_cast<uint8_t*>(out);  // little-endian: b[0] is blue, b[3] alpha
  for (int i = 0; i < count; ++i, b += 4) {
    b[0] = static_cast<uint8_t>((s0 + b[0] * keep) >> 8);
    b[1] = static_cast<uint8_t>((s1 + b[1] * keep) >> 8);
    b[2] = static_cast<uint8_t>((s2 + b[2] * keep) >> 8);
    b[3] = static_cast<uint8_t>((s3 + b[3] * keep) >> 8);
  }
}

// Colours (0xffrrggbb) over the target, each at its own alpha (0..255): blendRun() with an
// alpha a pixel.
[[gnu::noinline]] void compositeRun(uint32_t* out, const uint32_t* colour, const uint8_t* alpha, int count) {
  auto* d = reinterpret_cast<uint8_t*>(out);
  const auto* s = reinterpret_cast<const uint8_t*>(colour);
  for (int i = 0; i < count; ++i, d += 4, s += 4) {
    const uint16_t w = static_cast<uint16_t>(alpha[i] + (alpha[i] >> 7)), keep = static_cast<uint16_t>(256 - w);
    for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>((s[c] * w + d[c] * keep) >> 8);
  }
}

// One soft edge's ramp over pixels x0 .. x0 + count - 1 (slope * x + offset at the pixels'
// centres): each pixel's coverage is the least of its edges'.
[[gnu::noinline]] void softRamp(float* cover, int x0, int count, float slope, float offset) {
  for (int i = 0; i < count; ++i) cover[i] = std::min(cover[i], slope * ((x0 + i) + 0.5f) + offset);
}

// Opaque pixels of a colour stepped along a run in 16.16 fixed point: channels r, g, b start at
// (r, g, b) and move by (dr, dg, db) a pixel.
[[gnu::noinline]] void gradientRun(uint32_t* out, int count, int32_t r, int32_t g, int32_t b, int32_t dr, int32_t dg, int32_t db) {
  if (count <= 0) return;
  auto channel = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v >> 16, 0, 255)); };
  // A gradient that runs up or down the screen (the most common: skies, hills, walls) has the
  // same colour all along a row.
  if (dr == 0 && dg == 0 && db == 0) {
    std::fill_n(out, count, pack(channel(r), channel(g), channel(b)));
    return;
  }
  // Linear steps stay between their two ends: when both ends are within 0..255, no pixel needs
  // clamping, and the loop is plain arithmetic the compiler can vectorise. The channels are
  // stepped by adding (unsigned, so that the step after the last wraps harmlessly), not
  // multiplied: SSE2 has no 32-bit lane multiply.
  constexpr int32_t kTop = (256 << 16) - 1;
  const int64_t last = count - 1;
  auto inRange = [&](int32_t v, int32_t d) {
    int64_t end = v + d * last;
    return v >= 0 && v <= kTop && end >= 0 && end <= kTop;
  };
  if (inRange(r, dr) && inRange(g, dg) && inRange(b, db)) {
    uint32_t ur = static_cast<uint32_t>(r), ug = static_cast<uint32_t>(g), ub = static_cast<uint32_t>(b);
    const uint32_t udr = static_cast<uint32_t>(dr), udg = static_cast<uint32_t>(dg), udb = static_cast<uint32_t>(db);
    for (int i = 0; i < count; ++i, ur += udr, ug += udg, ub += udb)
      out[i] = 0xff000000u | ((ur >> 16) << 16) | ((ug >> 16) << 8) | (ub >> 16);
    return;
  }
  for (int i = 0; i < count; ++i, r += dr, g += dg, b += db) out[i] = pack(channel(r), channel(g), channel(b));
}

class Rasterizer {
 public:
  // Pixels are shaded as the polygons and `clip` say, but only those inside `write` are
  // stored: what a pixel gets never depends on `write`, so part of a picture can be drawn again
  // and match a whole new picture.
  Rasterizer(SDL_Surface* target, const Clip& clip, const Clip& write, Rows rows, const Texture* texture)
      : target_(target), clip_(clip), write_(write), rows_(rows) {
    if (texture && texture->width() > 0 && texture->height() > 0) {
      sampler_ = {reinterpret_cast<const uint32_t*>(texture->pixels().data()), texture->width(), texture->height(),
                  texture->smooth()};
      textured_ = true;
    }
  }

  // `occluder`, when given, is an opaque polygon drawn right after this one: what it covers
  // fully is skipped here.
  void polygon(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const Polygon& poly,
               const Polygon* occluder);

 private:
  // A run of a row from lo to hi (fully inside from ilo to ihi), its values stepped from lo and
  // ilo; only pixels from the write clip's wlo to whi are stored.
  struct Run {
    int lo, hi, ilo, ihi;
  };
  void shadeRow(uint32_t* row, const Run& run, float yc);
  void innerUniform(uint32_t* out, int count);
  void innerGradient(uint32_t* out, int count, int ilo, int skip);
  void innerRowConstant(uint32_t* out, int count);
  void shadedPixels(uint32_t* row, const Run& run, int from, int to);
  void coverage(int x0, int count, const Run& run);
  float coverageAt(int px, const Run& run) const;
  // A pixel's alpha and colour at x (its centre) with coverage `cover`.
  uint32_t alphaAt(float x, float cover) const {
    return uniform_ ? toByte(static_cast<float>(color_.a) * cover) : toByte((plane_.gx[3] * x + at_[3]) * cover);
  }
  uint32_t colourAt(float x) const {
    if (uniform_) return pack(color_.r, color_.g, color_.b);
    return pack(toByte(plane_.gx[0] * x + at_[0]), toByte(plane_.gx[1] * x + at_[1]), toByte(plane_.gx[2] * x + at_[2]));
  }
  void texturedPixels(uint32_t* row, const Run& run, float yc, int wlo, int whi);

  SDL_Surface* target_;
  Clip clip_, write_;
  Rows rows_;
  Sampler sampler_;
  bool textured_ = false;
  EdgeList shape_, cover_;
  std::vector<float> softA_, softC_;  // per row: coverage slope and offset of each near soft edge
  float inset_ = 0.5f, outset_ = 0.5f, invRamp_ = 1.0f;
  bool uniform_ = true;
  bool opaquePlane_ = false;  // every vertex fully opaque
  bool rowConstant_ = false;  // a gradient whose colour and alpha do not change along a row
  SDL_Color color_{};
  Plane plane_{};
  float at_[4] = {};  // this row's colour and alpha at x = 0: gx * x + at_ at any pixel
  // Scratch for pixels shaded one by one, a chunk at a time.
  float coverage_[kChunk];
  uint32_t colour_[kChunk];
  uint8_t alpha_[kChunk];
};

void Rasterizer::polygon(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const Polygon& poly,
                         const Polygon* occluder) {
  if (poly.count < 3 || !shape_.build(vertices, indices, poly)) return;
  inset_ = std::max(poly.inset, 0.0f);
  outset_ = std::max(poly.outset, 0.0f);
  invRamp_ = 1.0f / std::max(inset_ + outset_, 1e-4f);
  const bool anySoft = shape_.anySoft();
  const float reach = anySoft ? outset_ : 0.0f;

  const int n = poly.count;
  const SDL_Vertex& v0 = vertices[static_cast<size_t>(indices[poly.first])];
  color_ = v0.color;
  uniform_ = !textured_;
  float top = v0.position.y, bottom = v0.position.y;
  for (int k = 0; k < n; ++k) {
    const SDL_Vertex& v = vertices[static_cast<size_t>(indices[poly.first + k])];
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
    if (v.color.r != color_.r || v.color.g != color_.g || v.color.b != color_.b || v.color.a != color_.a)
      uniform_ = false;
  }
  if (uniform_ && color_.a == 0) return;
  opaquePlane_ = true;
  for (int k = 0; k < n; ++k) opaquePlane_ = opaquePlane_ && vertices[static_cast<size_t>(indices[poly.first + k])].color.a == 255;
  if (!uniform_ && !planeOf(v0, vertices[static_cast<size_t>(indices[poly.first + n / 3])],
                            vertices[static_cast<size_t>(indices[poly.first + (2 * n) / 3])], plane_)) {
    // Colours on a line of vertices: the first vertex's colour stands for all.
    if (textured_) return;
    uniform_ = true;
  }
  rowConstant_ = !uniform_ && !textured_ && plane_.gx[0] == 0 && plane_.gx[1] == 0 && plane_.gx[2] == 0 &&
                 plane_.gx[3] == 0;
  const bool occluded = occluder && cover_.build(vertices, indices, *occluder);
  const float coverInset = occluder ? std::max(occluder->inset, 0.0f) : 0.0f;
  float coverTop = 0, coverBottom = -1;
  if (occluded) {
    coverTop = 1e30f;
    coverBottom = -1e30f;
    for (int k = 0; k < occluder->count; ++k) {
      float y = vertices[static_cast<size_t>(indices[occluder->first + k])].position.y;
      coverTop = std::min(coverTop, y + coverInset);
      coverBottom = std::max(coverBottom, y - coverInset);
    }
  }

  int ymin = std::max(write_.y0, ceilInt(top - reach - 0.5f));
  int ymax = std::min(write_.y1 - 1, ceilInt(bottom + reach - 0.5f));
  auto* base = static_cast<uint8_t*>(target_->pixels);
  // Only edges within this many rows of a pixel can bound it or soften it.
  shape_.start(std::max(inset_, outset_) + 1.0f);
  if (occluded) cover_.start(coverInset + 1.0f);
  for (int py = nextRow(ymin, rows_); py <= ymax; py = nextRow(py + 1, rows_)) {
    const float yc = py + 0.5f;
    const auto& near = shape_.near(yc);
    int lo = clip_.x0, hi = clip_.x1 - 1;
    bool empty = false;
    for (const Edge* e : near)
      if (!limit(*e, yc, e->soft ? outset_ : 0.0f, lo, hi)) { empty = true; break; }
    if (empty || hi < write_.x0 || lo >= write_.x1) continue;
    int ilo = lo, ihi = hi;
    softA_.clear();
    softC_.clear();
    if (anySoft)
      for (const Edge* e : near) {
        if (!e->soft) continue;
        if (ilo <= ihi && !limit(*e, yc, -inset_, ilo, ihi)) { ilo = hi + 1; ihi = hi; }
        // Coverage along this row: (a x + b y + c + outset) / (inset + outset), per pixel.
        softA_.push_back(e->a * invRamp_);
        softC_.push_back((e->b * yc + e->c + outset_) * invRamp_);
      }
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(py) * target_->pitch);
    int clo = hi + 1, chi = hi;  // the occluder's fully covered pixels on this row
    if (occluded && yc > coverTop && yc < coverBottom) {
      clo = clip_.x0;
      chi = clip_.x1 - 1;
      for (const Edge* e : cover_.near(yc))
        if (!limit(*e, yc, e->soft ? -coverInset : 0.0f, clo, chi)) { clo = hi + 1; chi = hi; break; }
    }
    if (clo > chi || chi < lo || clo > hi) {
      shadeRow(row, {lo, hi, ilo, ihi}, yc);
      continue;
    }
    if (clo > lo) shadeRow(row, {lo, clo - 1, ilo, std::min(ihi, clo - 1)}, yc);
    if (chi < hi) shadeRow(row, {chi + 1, hi, std::max(ilo, chi + 1), ihi}, yc);
  }
}

void Rasterizer::shadeRow(uint32_t* row, const Run& run, float yc) {
  const int lo = run.lo, hi = run.hi, ilo = run.ilo, ihi = run.ihi;
  // Stored pixels: the run within the write clip.
  const int wlo = std::max(lo, write_.x0), whi = std::min(hi, write_.x1 - 1);
  if (wlo > whi) return;
  if (textured_) {
    texturedPixels(row, run, yc, wlo, whi);
    return;
  }
  const bool inner = ilo <= ihi;
  // The inner part is filled in one go when it is one colour, an opaque gradient, or a
  // translucent one that does not change along the row (the sea's and the haze's vertical
  // fades); the pixels around it (or the whole run) are shaded one by one.
  const bool innerRun = inner && (uniform_ || opaquePlane_ || rowConstant_);
  if (!uniform_) {
    // Values at x = 0 of this row, so that any pixel's value is gx * x + at.
    const Plane& p = plane_;
    const float xc = lo + 0.5f;
    for (int k = 0; k < 4; ++k) at_[k] = p.gx[k] * xc + p.gy[k] * yc + p.g0[k];
    for (int k = 0; k < 4; ++k) at_[k] -= p.gx[k] * xc;
  }
  if (!innerRun) {
    shadedPixels(row, run, std::max(lo, wlo), std::min(hi, whi));
    return;
  }
  shadedPixels(row, run, std::max(lo, wlo), std::min(ilo - 1, whi));
  const int from = std::max(ilo, wlo), to = std::min(ihi, whi);
  if (from <= to) {
    if (uniform_) innerUniform(row + from, to - from + 1);
    else if (opaquePlane_) innerGradient(row + from, to - from + 1, ilo, from - ilo);
    else innerRowConstant(row + from, to - from + 1);
  }
  shadedPixels(row, run, std::max(ihi + 1, wlo), std::min(hi, whi));
}

// A translucent gradient constant along the row: the colour and alpha every inner pixel would
// get one by one (coverage 1), blended in one go; blendRun() is compositeRun()'s sum.
void Rasterizer::innerRowConstant(uint32_t* out, int count) {
  const uint32_t solid = colourAt(0), alpha = alphaAt(0, 1.0f);
  if (alpha >= 255) std::fill_n(out, count, solid);
  else blendRun(out, count, solid, alpha);
}

void Rasterizer::innerUniform(uint32_t* out, int count) {
  const uint32_t solid = pack(color_.r, color_.g, color_.b);
  if (color_.a == 255) std::fill_n(out, count, solid);
  else blendRun(out, count, solid, color_.a);
}

// An opaque gradient inside the edges: colours stepped in 16.16 fixed point from the inner
// part's first pixel `ilo`, `skip` pixels before `out`.
void Rasterizer::innerGradient(uint32_t* out, int count, int ilo, int skip) {
  const Plane& p = plane_;
  auto fixed = [](float v) { return static_cast<int32_t>(std::clamp(v, 0.0f, 255.0f) * 65536.0f + 32768.0f); };
  const float x0 = ilo + 0.5f;
  int32_t r = fixed(p.gx[0] * x0 + at_[0]), g = fixed(p.gx[1] * x0 + at_[1]), b = fixed(p.gx[2] * x0 + at_[2]);
  const int32_t dr = static_cast<int32_t>(p.gx[0] * 65536.0f), dg = static_cast<int32_t>(p.gx[1] * 65536.0f),
                db = static_cast<int32_t>(p.gx[2] * 65536.0f);
  gradientRun(out, count, r + dr * skip, g + dg * skip, b + db * skip, dr, dg, db);
}

// Pixels from..to of the run, each with its own coverage (1 inside the inner part) and, for a
// gradient, its own colour and alpha. The few pixels of an edge are shaded one by one; longer
// stretches a chunk at a time into scratch rows, in loops the compiler vectorises, then blended.
// Both work out the same sums in the same order.
void Rasterizer::shadedPixels(uint32_t* row, const Run& run, int from, int to) {
  if (to - from < kShortRun) {
    for (int px = from; px <= to; ++px) {
      const float x = px + 0.5f;
      row[px] = blend(row[px], colourAt(x), alphaAt(x, coverageAt(px, run)));
    }
    return;
  }
  for (int x0 = from; x0 <= to; x0 += kChunk) {
    const int count = std::min(kChunk, to - x0 + 1);
    coverage(x0, count, run);
    if (uniform_) {
      const uint32_t solid = pack(color_.r, color_.g, color_.b);
      for (int i = 0; i < count; ++i) {
        colour_[i] = solid;
        alpha_[i] = static_cast<uint8_t>(alphaAt(0, coverage_[i]));
      }
    } else {
      for (int i = 0; i < count; ++i) {
        const float x = (x0 + i) + 0.5f;
        alpha_[i] = static_cast<uint8_t>(alphaAt(x, coverage_[i]));
        colour_[i] = colourAt(x);
      }
    }
    compositeRun(row + x0, colour_, alpha_, count);
  }
}

float Rasterizer::coverageAt(int px, const Run& run) const {
  if (px >= run.ilo && px <= run.ihi) return 1.0f;
  const float x = px + 0.5f;
  float cover = 1.0f;
  for (size_t k = 0; k < softA_.size(); ++k) cover = std::min(cover, softA_[k] * x + softC_[k]);
  return std::clamp(cover, 0.0f, 1.0f);
}

// Coverage of pixels x0 .. x0 + count - 1 into coverage_, as coverageAt() gives it.
void Rasterizer::coverage(int x0, int count, const Run& run) {
  std::fill_n(coverage_, count, 1.0f);
  for (size_t k = 0; k < softA_.size(); ++k) softRamp(coverage_, x0, count, softA_[k], softC_[k]);
  if (!softA_.empty())
    for (int i = 0; i < count; ++i) coverage_[i] = std::clamp(coverage_[i], 0.0f, 1.0f);
  const int from = std::max(run.ilo, x0), to = std::min(run.ihi, x0 + count - 1);
  if (from <= to) std::fill(coverage_ + (from - x0), coverage_ + (to - x0) + 1, 1.0f);
}

void Rasterizer::texturedPixels(uint32_t* row, const Run& run, float yc, int wlo, int whi) {
  const int lo = run.lo, ilo = run.ilo, ihi = run.ihi;
  const bool inner = ilo <= ihi;
  const Plane& p = plane_;
  const float xc = lo + 0.5f;
  float at[4];
  for (int k = 0; k < 4; ++k) at[k] = p.gx[k] * xc + p.gy[k] * yc + p.g0[k];
  const size_t soft = softA_.size();
  auto coverage = [&](int px) {
    float x = px + 0.5f, cover = 1.0f;
    for (size_t k = 0; k < soft; ++k) cover = std::min(cover, softA_[k] * x + softC_[k]);
    return std::clamp(cover, 0.0f, 1.0f);
  };
  // Texture coordinates in texel units, 16.16 fixed point, stepped along the row from lo.
  const float w = static_cast<float>(sampler_.width), h = static_cast<float>(sampler_.height);
  auto fixed = [](float v) { return static_cast<int32_t>(std::clamp(v, -30000.0f, 30000.0f) * 65536.0f); };
  int32_t tx = fixed((p.gx[4] * xc + p.gy[4] * yc + p.g0[4]) * w - 0.5f), dtx = fixed(p.gx[4] * w);
  int32_t ty = fixed((p.gx[5] * xc + p.gy[5] * yc + p.g0[5]) * h - 0.5f), dty = fixed(p.gx[5] * h);
  // Pixels before the write clip step the values exactly as if they were drawn.
  for (int px = lo; px < wlo; ++px, tx += dtx, ty += dty)
    for (int k = 0; k < 4; ++k) at[k] += p.gx[k];
  for (int px = wlo; px <= whi; ++px, tx += dtx, ty += dty) {
    float cover = (inner && px >= ilo && px <= ihi) ? 1.0f : coverage(px);
    uint32_t a = toByte(at[3] * cover);
    if (a) {
      uint32_t t = sampler_.sample(tx, ty);
      a = div255(a * (t >> 24));
      if (a)
        row[px] = blend(row[px],
                        pack(div255(toByte(at[0]) * (t & 255)), div255(toByte(at[1]) * ((t >> 8) & 255)),
                             div255(toByte(at[2]) * ((t >> 16) & 255))),
                        a);
    }
    for (int k = 0; k < 4; ++k) at[k] += p.gx[k];
  }
}

// Our surfaces need no locking; one that does is locked for the call.
class Locked {
 public:
  explicit Locked(SDL_Surface* s) : surface_(SDL_MUSTLOCK(s) ? s : nullptr) {
    if (surface_) SDL_LockSurface(surface_);
  }
  ~Locked() {
    if (surface_) SDL_UnlockSurface(surface_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_Surface* surface_;
};

// `rect` within the surface; nullopt when nothing of it is left.
std::optional<Clip> clipOf(const SDL_Surface* target, const SDL_Rect* rect) {
  Clip clip{0, 0, target->w, target->h};
  if (rect)
    clip = {std::max(rect->x, 0), std::max(rect->y, 0), std::min(rect->x + rect->w, target->w),
            std::min(rect->y + rect->h, target->h)};
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return std::nullopt;
  return clip;
}

}  // namespace

void drawPolygons(SDL_Surface* target, const SDL_Rect* clipRect, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices, std::span<const Polygon> polygons, const Texture* texture,
                  const SDL_Rect* only, Rows rows) {
  if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || rows.step < 1 || rows.block < 1) return;
  auto clip = clipOf(target, clipRect), write = clipOf(target, only);
  if (!clip || !write) return;
  write = Clip{std::max(clip->x0, write->x0), std::max(clip->y0, write->y0), std::min(clip->x1, write->x1),
               std::min(clip->y1, write->y1)};
  if (write->x0 >= write->x1 || write->y0 >= write->y1) return;
  Rasterizer raster(target, *clip, *write, rows, texture);
  const size_t vertexCount = vertices.size();
  Locked locked(target);
  auto valid = [&](const Polygon& poly) {
    if (poly.first < 0 || poly.count < 3 || static_cast<size_t>(poly.first + poly.count) > indices.size()) return false;
    for (int k = 0; k < poly.count; ++k) {
      int i = indices[static_cast<size_t>(poly.first + k)];
      if (i < 0 || static_cast<size_t>(i) >= vertexCount) return false;
    }
    return true;
  };
  for (const Polygon& poly : polygons) {
    if (!valid(poly)) continue;
    const Polygon* occluder = nullptr;
    if (poly.occluder >= 0 && static_cast<size_t>(poly.occluder) < polygons.size() &&
        valid(polygons[static_cast<size_t>(poly.occluder)]))
      occluder = &polygons[static_cast<size_t>(poly.occluder)];
    raster.polygon(vertices, indices, poly, occluder);
  }
}

namespace {

// x / 255 rounded down, for x up to 255 * 255, in shifts that 16-bit lanes hold.
inline uint16_t div255Down(uint32_t x) {
  x += 1;
  return static_cast<uint16_t>((x + (x >> 8)) >> 8);
}

// Texels (RGBA bytes) as the picture's pixels (0xAARRGGBB) with the alpha byte kept apart;
// the colour lanes' alpha set to 255, which the blends below take as the alpha's own colour.
void unpackTexels(const uint8_t* rgba, int count, uint32_t* argb, uint8_t* alpha) {
  for (int i = 0; i < count; ++i) {
    uint32_t t;
    std::memcpy(&t, rgba + 4 * i, 4);  // 0xAABBGGRR
    argb[i] = 0xff000000u | ((t & 0xffu) << 16) | (t & 0xff00u) | ((t >> 16) & 0xffu);
    alpha[i] = static_cast<uint8_t>(t >> 24);
  }
}

// SDL's blend of texels with their own alpha and no tint, per channel (s a >> 8) + (d (255 - a)
// >> 8) and the alpha as a channel of 255; opaque texels replace the pixel, clear ones leave it.
[[gnu::noinline]] void copyRun(uint32_t* out, const uint32_t* argb, const uint8_t* alpha, int count) {
  auto* d = reinterpret_cast<uint8_t*>(out);
  const auto* s = reinterpret_cast<const uint8_t*>(argb);
  for (int i = 0; i < count; ++i) {
    const uint16_t a = alpha[i], keep = static_cast<uint16_t>(255 - a);
    for (int c = 0; c < 4; ++c) {
      const uint16_t t = s[4 * i + c], was = d[4 * i + c];
      const uint16_t mixed = static_cast<uint16_t>(((t * a) >> 8) + ((was * keep) >> 8));
      d[4 * i + c] = static_cast<uint8_t>(a == 255 ? t : (a == 0 ? was : mixed));
    }
  }
}

// SDL's blend of tinted texels: the texel times the tint and then made premultiplied (each
// x / 255 rounded down), then s + d (255 - a) / 255 per channel and for the alpha. A tint of 255
// and an alpha of 255 change nothing in these sums, so every lane takes the same.
[[gnu::noinline]] void copyRunTinted(uint32_t* out, const uint32_t* argb, const uint8_t* alpha, int count,
                                     SDL_Color tint) {
  const uint16_t mod[4] = {tint.b, tint.g, tint.r, 255};
  auto* d = reinterpret_cast<uint8_t*>(out);
  const auto* s = reinterpret_cast<const uint8_t*>(argb);
  for (int i = 0; i < count; ++i) {
    const uint16_t a = div255Down(alpha[i] * tint.a), keep = static_cast<uint16_t>(255 - a);
    for (int c = 0; c < 4; ++c) {
      const uint16_t premultiplied = div255Down(div255Down(s[4 * i + c] * mod[c]) * a);
      d[4 * i + c] = static_cast<uint8_t>(premultiplied + div255Down(keep * d[4 * i + c]));
    }
  }
}

}  // namespace

bool isCopyAtOwnSize(int width, int height, const SDL_Rect& source, const SDL_FRect& dest, SDL_Point& at) {
  // Beyond the texture SDL cuts the source, not the destination, and scales what is left.
  if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > width ||
      source.y + source.h > height)
    return false;
  auto whole = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e8f; };
  if (!whole(dest.x) || !whole(dest.y) || !whole(dest.w) || !whole(dest.h)) return false;
  // SDL's software renderer truncates the rectangle to whole pixels.
  if (static_cast<int>(dest.w) != source.w || static_cast<int>(dest.h) != source.h) return false;
  at = {static_cast<int>(dest.x), static_cast<int>(dest.y)};
  return true;
}

void copyTexture(SDL_Surface* target, const SDL_Rect& clip, const Texture& texture, SDL_Color tint,
                 const SDL_Rect& source, SDL_Point at, Rows rows) {
  if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || rows.step < 1 || rows.block < 1) return;
  auto within = clipOf(target, &clip);
  if (!within) return;
  // The destination cut to the clip, the source with it.
  const int x0 = std::max(at.x, within->x0), x1 = std::min(at.x + source.w, within->x1);
  const int y0 = std::max(at.y, within->y0), y1 = std::min(at.y + source.h, within->y1);
  if (x0 >= x1 || y0 >= y1) return;
  const bool tinted = (tint.r & tint.g & tint.b & tint.a) != 255;
  Locked locked(target);
  auto* base = static_cast<uint8_t*>(target->pixels);
  const uint8_t* texels = texture.pixels().data();
  uint32_t argb[kChunk];
  uint8_t alpha[kChunk];
  for (int y = nextRow(y0, rows); y < y1; y = nextRow(y + 1, rows)) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * target->pitch);
    const uint8_t* from = texels + (static_cast<size_t>(source.y + y - at.y) * texture.width() +
                                    static_cast<size_t>(source.x - at.x)) * 4;
    for (int x = x0; x < x1; x += kChunk) {
      const int count = std::min(kChunk, x1 - x);
      unpackTexels(from + static_cast<size_t>(x) * 4, count, argb, alpha);
      if (tinted) copyRunTinted(row + x, argb, alpha, count, tint);
      else copyRun(row + x, argb, alpha, count);
    }
  }
}

void verticalGradient(SDL_Surface* target, Color top, Color bottom, const SDL_Rect* only, Rows rows) {
  if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || rows.step < 1 || rows.block < 1) return;
  auto write = clipOf(target, only);
  if (!write) return;
  auto byte = [](float v) { return static_cast<uint32_t>(clamp01(v) * 255.0f + 0.5f); };
  Locked locked(target);
  auto* base = static_cast<uint8_t*>(target->pixels);
  for (int y = nextRow(write->y0, rows); y < write->y1; y = nextRow(y + 1, rows)) {
    Color c = top.lerp(bottom, target->h > 1 ? (y + 0.5f) / target->h : 0.0f);
    uint32_t px = (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * target->pitch);
    std::fill(row + write->x0, row + write->x1, px);
  }
}

}  // namespace rw::soft
