#pragma once
// The software picture, drawn again only where it changed.
//
// While a frame is drawn, its steps (the sky, every mesh, SDL's own rectangle fills and texture
// copies) are recorded instead of drawn. At the end of the frame they are compared with the
// steps of the frame drawn before, whose picture the target still holds: only the parts that
// differ (where a step moved, changed, came or went) are drawn again, from the sky up, clipped to
// those parts. A frame in which nothing moved costs no drawing at all, and a ball rolling across
// a still level costs the ball's box, not the screen. The rasterizer shades every pixel the same
// whatever it is clipped to, so the picture equals one drawn whole.
//
// A large part is drawn by two threads at once, each taking every other row of the
// rasterizer's steps; SDL's own steps are drawn between them, by the calling thread alone. Rows
// never depend on one another, so the picture is the same byte for byte whatever the threads.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/soft_raster.hpp"

namespace rw {

class Texture;

class PictureCache {
 public:
  // Starts recording a frame for a `width` x `height` picture under a vertical sky gradient.
  void begin(int width, int height, Color skyTop, Color skyBottom);
  bool recording() const { return recording_; }

  // The steps, in drawing order. `clip` is the target's clip at the time (nullptr: none).
  void polygons(const SDL_Rect* clip, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                std::span<const soft::Polygon> polygons, const Texture* texture);
  void fillRect(const SDL_Rect* clip, SDL_Color color, const SDL_FRect& rect);
  void copy(const SDL_Rect* clip, Texture& texture, SDL_Color tint, const SDL_Rect& source, const SDL_FRect& dest);

  // Ends the recording: draws into `target` (through `sdl`, its software renderer, for SDL's own
  // steps) what differs from the frame before, and returns the parts drawn again.
  std::span<const SDL_Rect> finish(SDL_Renderer* sdl, SDL_Surface* target);

  // The target no longer shows the last frame (drawn over, or made anew): the next is drawn whole.
  void invalidate() { valid_ = false; }
  // `texture` is going away; a recorded step that still needs it draws with a copy.
  void forget(const Texture& texture);

  // Threads that draw a frame's larger parts, for every picture cache: 1 or 2. The first value
  // is RW_DRAW_THREADS from the environment, else 2 on a machine with more than one core.
  static void setThreads(int threads);
  static int threads();

  PictureCache();
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

 private:
  struct Step {
    enum class Kind : uint8_t { Sky, Polygons, FillRect, Copy };
    Kind kind = Kind::Sky;
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Rect bounds{};  // every pixel it may touch
    Color top, bottom;  // the sky's
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<soft::Polygon> polygons;
    Texture* texture = nullptr;  // only drawn with during the frame it was recorded in
    uint64_t textureVersion = 0;
    std::shared_ptr<Texture> kept;  // a copy of a texture destroyed before the step was drawn
    SDL_Color color{};
    SDL_Rect source{};
    SDL_FRect dest{};
    bool ownSize = false;  // a copy one texel a pixel, drawn by the rasterizer at `at`
    SDL_Point at{};

    bool sameAs(const Step& other) const;
    bool drawnBySdl() const;
  };

  Step& add(Step::Kind kind, const SDL_Rect* clip);
  void damage(const SDL_Rect& rect);
  void joinClosestParts();
  void collectDamage(std::span<const Step> before, std::span<const Step> now);
  void growOverCopies(std::span<const Step> now);
  void drawPart(SDL_Renderer* sdl, SDL_Surface* target, std::span<const Step> now, const SDL_Rect& part);
  void drawOurs(SDL_Surface* target, std::span<const Step> steps, const SDL_Rect& part);
  static void drawOurs(SDL_Surface* target, std::span<const Step> steps, const SDL_Rect& part, soft::Rows rows);
  static void drawSdl(SDL_Renderer* sdl, const Step& step, const SDL_Rect& part);

  class Helper;  // the second thread
  std::unique_ptr<Helper> helper_;

  std::vector<Step> frames_[2];  // steps are reused frame after frame, with their storage
  size_t counts_[2] = {0, 0};
  int now_ = 0;  // frames_[now_] is being recorded; the other is the frame the target shows
  int width_ = 0, height_ = 0;
  bool recording_ = false;
  bool valid_ = false;
  std::vector<SDL_Rect> damage_;
};

}  // namespace rw
