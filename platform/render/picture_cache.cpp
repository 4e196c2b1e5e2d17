#include "platform/render/picture_cache.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/render/texture.hpp"

namespace rw {

namespace {

// Threads that draw a large part: 2 unless the environment or a caller says otherwise.
int initialThreads() {
  if (const char* env = std::getenv("RW_DRAW_THREADS"); env && *env) return std::clamp(std::atoi(env), 1, 2);
  return std::thread::hardware_concurrency() > 1 ? 2 : 1;
}
std::atomic<int> gThreads = initialThreads();

// Above this many separate parts, the two whose box around both covers the fewest pixels that
// neither does become that box, until this many are left.
constexpr size_t kMostParts = 8;

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) { return !empty(intersection(a, b)); }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whole pixels around [x0, x1) x [y0, y1), widened by `margin`; huge values are held in range.
SDL_Rect pixelsAround(float x0, float y0, float x1, float y1, float margin) {
  auto lo = [&](float v) { return static_cast<int>(std::floor(std::clamp(v - margin, -1e8f, 1e8f))); };
  auto hi = [&](float v) { return static_cast<int>(std::ceil(std::clamp(v + margin, -1e8f, 1e8f))); };
  const int left = lo(x0), top = lo(y0);
  return {left, top, hi(x1) - left, hi(y1) - top};
}

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool samePolygon(const soft::Polygon& a, const soft::Polygon& b) {
  return a.first == b.first && a.count == b.count && a.softEdges == b.softEdges && a.allSoft == b.allSoft &&
         a.inset == b.inset && a.outset == b.outset && a.occluder == b.occluder;
}

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

bool PictureCache::Step::sameAs(const Step& o) const {
  if (kind != o.kind || clipped != o.clipped || (clipped && !sameRect(clip, o.clip)) || !sameRect(bounds, o.bounds))
    return false;
  switch (kind) {
    case Kind::Sky: return top == o.top && bottom == o.bottom;
    case Kind::Polygons:
      // Texture versions are never reused, so equal versions mean the same pixels.
      return textureVersion == o.textureVersion && sameBytes(vertices, o.vertices) && sameBytes(indices, o.indices) &&
             std::equal(polygons.begin(), polygons.end(), o.polygons.begin(), o.polygons.end(), samePolygon);
    case Kind::FillRect: return sameColor(color, o.color) && sameRect(dest, o.dest);
    case Kind::Copy:
      return textureVersion == o.textureVersion && sameColor(color, o.color) && sameRect(source, o.source) &&
             sameRect(dest, o.dest);
  }
  return false;
}

void PictureCache::begin(int width, int height, Color skyTop, Color skyBottom) {
  // Steps of the frame before stay: they are what the target shows.
  recording_ = false;  // copies released below must not look for steps
  now_ = 1 - now_;
  counts_[now_] = 0;
  if (width != width_ || height != height_) valid_ = false;
  width_ = width;
  height_ = height;
  recording_ = true;
  Step& sky = add(Step::Kind::Sky, nullptr);
  sky.top = skyTop;
  sky.bottom = skyBottom;
  sky.bounds = {0, 0, width, height};
}

PictureCache::Step& PictureCache::add(Step::Kind kind, const SDL_Rect* clip) {
  std::vector<Step>& steps = frames_[now_];
  size_t& count = counts_[now_];
  if (count == steps.size()) steps.emplace_back();
  Step& s = steps[count++];
  s.kind = kind;
  s.clipped = clip != nullptr;
  s.clip = clip ? *clip : SDL_Rect{};
  s.vertices.clear();
  s.indices.clear();
  s.polygons.clear();
  s.texture = nullptr;
  s.ownSize = false;
  s.textureVersion = 0;
  s.kept.reset();
  return s;
}

void PictureCache::polygons(const SDL_Rect* clip, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                            std::span<const soft::Polygon> polygons, const Texture* texture) {
  if (polygons.empty()) return;
  Step& s = add(Step::Kind::Polygons, clip);
  s.vertices.assign(vertices.begin(), vertices.end());
  s.indices.assign(indices.begin(), indices.end());
  s.polygons.assign(polygons.begin(), polygons.end());
  s.texture = const_cast<Texture*>(texture);
  s.textureVersion = texture ? texture->version() : 0;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, reach = 0;
  for (const SDL_Vertex& v : vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) continue;
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  for (const soft::Polygon& p : polygons) reach = std::max(reach, p.outset);
  // A pixel is touched when its centre is within a soft edge's reach: a pixel more is safe.
  s.bounds = x0 > x1 ? SDL_Rect{} : pixelsAround(x0, y0, x1, y1, reach + 1);
  s.bounds = intersection(s.bounds, clip ? intersection(*clip, {0, 0, width_, height_}) : SDL_Rect{0, 0, width_, height_});
}

void PictureCache::fillRect(const SDL_Rect* clip, SDL_Color color, const SDL_FRect& rect) {
  Step& s = add(Step::Kind::FillRect, clip);
  s.color = color;
  s.dest = rect;
  s.bounds = intersection(pixelsAround(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, 1),
                          clip ? intersection(*clip, {0, 0, width_, height_}) : SDL_Rect{0, 0, width_, height_});
}

void PictureCache::copy(const SDL_Rect* clip, Texture& texture, SDL_Color tint, const SDL_Rect& source,
                        const SDL_FRect& dest) {
  Step& s = add(Step::Kind::Copy, clip);
  s.texture = &texture;
  s.textureVersion = texture.version();
  s.color = tint;
  s.source = source;
  s.dest = dest;
  s.ownSize = soft::isCopyAtOwnSize(texture.width(), texture.height(), source, dest, s.at);
  s.bounds = intersection(pixelsAround(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h, 1),
                          clip ? intersection(*clip, {0, 0, width_, height_}) : SDL_Rect{0, 0, width_, height_});
}

void PictureCache::forget(const Texture& texture) {
  if (!recording_) return;
  std::shared_ptr<Texture> copy;
  for (size_t i = 0; i < counts_[now_]; ++i) {
    Step& s = frames_[now_][i];
    if (s.texture != &texture) continue;
    if (!copy) {
      copy = Texture::fromPixels(texture.width(), texture.height(), texture.pixels().data());
      copy->setSmooth(texture.smooth());
    }
    s.kept = copy;
    s.texture = copy.get();
  }
}

// A part to draw again, joined with the parts it overlaps.
void PictureCache::damage(const SDL_Rect& rect) {
  SDL_Rect part = intersection(rect, {0, 0, width_, height_});
  if (empty(part)) return;
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < damage_.size(); ++i) {
      if (!overlap(damage_[i], part)) continue;
      part = unionOf(part, damage_[i]);
      damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(i));
      joined = true;
      break;
    }
  }
  damage_.push_back(part);
  if (damage_.size() > kMostParts) joinClosestParts();
}

// Scattered changes (clouds, a swinging crate, a belt's arrows, a beckoning button) stay
// apart: the pair joined is the one that adds the fewest pixels to draw.
void PictureCache::joinClosestParts() {
  auto area = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
  size_t first = 0, second = 1;
  long long fewest = -1;
  for (size_t i = 0; i < damage_.size(); ++i)
    for (size_t j = i + 1; j < damage_.size(); ++j) {
      const long long added = area(unionOf(damage_[i], damage_[j])) - area(damage_[i]) - area(damage_[j]);
      if (fewest < 0 || added < fewest) {
        fewest = added;
        first = i;
        second = j;
      }
    }
  const SDL_Rect joined = unionOf(damage_[first], damage_[second]);
  damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(second));
  damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(first));
  damage(joined);  // it may overlap others now
}

// Steps equal at the start and at the end of both frames draw the same; between them, steps
// paired one to one differ only where they are not the same, and when the counts differ every
// step in between counts (a step came or went).
void PictureCache::collectDamage(std::span<const Step> before, std::span<const Step> now) {
  size_t head = 0;
  while (head < before.size() && head < now.size() && before[head].sameAs(now[head])) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < now.size() - head &&
         before[before.size() - 1 - tail].sameAs(now[now.size() - 1 - tail]))
    ++tail;
  const size_t endBefore = before.size() - tail, endNow = now.size() - tail;
  if (endBefore - head == endNow - head) {
    for (size_t i = head; i < endNow; ++i)
      if (!before[i].sameAs(now[i])) {
        damage(before[i].bounds);
        damage(now[i].bounds);
      }
    return;
  }
  for (size_t i = head; i < endBefore; ++i) damage(before[i].bounds);
  for (size_t i = head; i < endNow; ++i) damage(now[i].bounds);
}

// SDL clips a scaled copy with its own rounding, so a scaled copy is never drawn in part: a
// part that cuts one grows to hold it whole. A copy at the texture's own size (a text's
// picture) is the rasterizer's, drawn in part like any of its steps.
void PictureCache::growOverCopies(std::span<const Step> now) {
  for (bool grown = true; grown;) {
    grown = false;
    for (SDL_Rect& part : damage_)
      for (const Step& s : now)
        if (s.kind == Step::Kind::Copy && !s.ownSize && overlap(part, s.bounds) && !contains(part, s.bounds)) {
          part = unionOf(part, s.bounds);
          grown = true;
        }
    if (!grown) break;
    std::vector<SDL_Rect> parts;
    parts.swap(damage_);
    for (const SDL_Rect& r : parts) damage(r);
  }
}

// SDL's steps are drawn through its renderer; the others, and copies at the texture's own size,
// by the rasterizer.
bool PictureCache::Step::drawnBySdl() const { return kind == Kind::FillRect || (kind == Kind::Copy && !ownSize); }

// A thread that runs one job at a time for the cache, and waits between them.
class PictureCache::Helper {
 public:
  Helper() : thread_([this] { run(); }) {}
  ~Helper() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

  void start(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      job_ = std::move(job);
    }
    wake_.notify_one();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !job_; });
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || job_; });
      if (quit_) return;
      lock.unlock();
      job_();
      lock.lock();
      job_ = nullptr;
      done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void()> job_;
  bool quit_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

void PictureCache::setThreads(int threads) { gThreads = std::clamp(threads, 1, 2); }
int PictureCache::threads() { return gThreads; }

// The steps that touch the part, in order: the rasterizer's between SDL's, which land in the
// picture (flushed) before the rasterizer draws over them.
void PictureCache::drawPart(SDL_Renderer* sdl, SDL_Surface* target, std::span<const Step> now, const SDL_Rect& part) {
  size_t i = 0;
  while (i < now.size()) {
    size_t end = i;
    while (end < now.size() && !now[end].drawnBySdl()) ++end;
    drawOurs(target, now.subspan(i, end - i), part);
    bool queued = false;
    for (; end < now.size() && now[end].drawnBySdl(); ++end)
      if (overlap(now[end].bounds, part)) {
        drawSdl(sdl, now[end], part);
        queued = true;
      }
    if (queued) SDL_RenderFlush(sdl);
    i = end;
  }
}

// Below this many pixels (a quarter of a 1280 x 720 picture) a part is drawn by one thread: on a
// busy machine waking the other costs more than it saves on the swinging parts of a level
// drawn frame after frame (measured: level19 and level20 were slower with two threads at
// 128 x 128). Above, the threads take alternate blocks of rows (the work of a picture is seldom
// even from top to bottom: the sky is cheap, the ground and the water are not).
constexpr long long kSharedPart = 640 * 360;
constexpr int kBlockRows = 32;

void PictureCache::drawOurs(SDL_Surface* target, std::span<const Step> steps, const SDL_Rect& part) {
  const bool shared = gThreads > 1 && !SDL_MUSTLOCK(target) && static_cast<long long>(part.w) * part.h >= kSharedPart &&
                      std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return overlap(s.bounds, part); });
  if (!shared) {
    drawOurs(target, steps, part, {});
    return;
  }
  if (!helper_) helper_ = std::make_unique<Helper>();
  helper_->start([&] { drawOurs(target, steps, part, {1, 2, kBlockRows}); });
  drawOurs(target, steps, part, {0, 2, kBlockRows});
  helper_->wait();
}

void PictureCache::drawOurs(SDL_Surface* target, std::span<const Step> steps, const SDL_Rect& part, soft::Rows rows) {
  for (const Step& s : steps) {
    if (!overlap(s.bounds, part) || (s.clipped && empty(intersection(s.clip, part)))) continue;
    if (s.kind == Step::Kind::Sky) soft::verticalGradient(target, s.top, s.bottom, &part, rows);
    else if (s.kind == Step::Kind::Copy)
      soft::copyTexture(target, s.clipped ? intersection(s.clip, part) : part, *s.texture, s.color, s.source, s.at, rows);
    else soft::drawPolygons(target, s.clipped ? &s.clip : nullptr, s.vertices, s.indices, s.polygons, s.texture, &part, rows);
  }
}

void PictureCache::drawSdl(SDL_Renderer* sdl, const Step& s, const SDL_Rect& part) {
  const SDL_Rect within = s.clipped ? intersection(s.clip, part) : part;
  if (empty(within)) return;
  SDL_RenderSetClipRect(sdl, &within);
  if (s.kind == Step::Kind::FillRect) {
    SDL_SetRenderDrawColor(sdl, s.color.r, s.color.g, s.color.b, s.color.a);
    SDL_RenderFillRectF(sdl, &s.dest);
  } else if (SDL_Texture* tex = s.texture->sdl()) {
    SDL_SetTextureColorMod(tex, s.color.r, s.color.g, s.color.b);
    SDL_SetTextureAlphaMod(tex, s.color.a);
    SDL_RenderCopyF(sdl, tex, &s.source, &s.dest);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
}

std::span<const SDL_Rect> PictureCache::finish(SDL_Renderer* sdl, SDL_Surface* target) {
  damage_.clear();
  if (!recording_) return {};
  recording_ = false;
  std::span<const Step> now(frames_[now_].data(), counts_[now_]);
  std::span<const Step> before(frames_[1 - now_].data(), counts_[1 - now_]);
  if (!valid_ || target->w != width_ || target->h != height_) damage({0, 0, width_, height_});
  else collectDamage(before, now);
  growOverCopies(now);
  if (damage_.empty()) return {};

  SDL_Rect clip;
  const bool wasClipped = SDL_RenderIsClipEnabled(sdl);
  SDL_RenderGetClipRect(sdl, &clip);
  for (const SDL_Rect& part : damage_) drawPart(sdl, target, now, part);
  SDL_RenderSetClipRect(sdl, wasClipped ? &clip : nullptr);
  SDL_RenderFlush(sdl);
  valid_ = true;
  return damage_;
}

}  // namespace rw
