#pragma once
// A picture that can be drawn: loaded from an image file, made from pixels, or a small texture
// whose pixels are set by code (the GUI's 1 x 1 colour textures).
//
// The pixels live in memory (RGBA, straight alpha); the SDL_Texture is made from them lazily,
// for the renderer that is current when sdl() is called, and made again when the pixels
// changed or a new renderer took over. So a Texture may be created before any renderer exists
// and may outlive the renderer it was first drawn with.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

struct SDL_Texture;
struct SDL_Surface;

namespace rw {

class Texture {
 public:
  // A width x height texture filled with `fill`.
  Texture(int width, int height, Color fill = Color::white());
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // An image file (PNG, ...) through SDL_image; nullptr and a logged error when it cannot be read.
  static std::shared_ptr<Texture> load(const std::filesystem::path& file);
  // `rgba` holds width * height * 4 bytes, row by row from the top, straight alpha.
  static std::shared_ptr<Texture> fromPixels(int width, int height, const uint8_t* rgba);
  // A copy of a surface's pixels (any format; text rendered by SDL_ttf, for one). The caller
  // keeps ownership of the surface.
  static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);

  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels by (x, y) from the top-left; out-of-range reads give Color::clear(), writes are ignored.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color color);
  void fill(Color color);
  // Raw RGBA bytes, width * height * 4.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Different whenever the pixels or the scaling changed, and never the same for two textures
  // of one process: a picture drawn with a texture of this version is drawn the same again.
  uint64_t version() const { return version_; }

  // Smooth (linear) or crisp (nearest) scaling; smooth by default.
  void setSmooth(bool smooth);
  bool smooth() const { return smooth_; }

  // The name it was loaded under ("sprites/rope.png"), or "" for a texture made in code.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // The SDL texture for the current renderer, (re)made from the pixels when needed; nullptr
  // when no renderer exists. Valid until the pixels change or the renderer goes.
  SDL_Texture* sdl();

 private:
  void dropSdl();
  void changed();
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::string name_;
  bool smooth_ = true;
  bool dirty_ = true;
  uint64_t version_ = 0;
  SDL_Texture* sdl_ = nullptr;
  uint64_t madeFor_ = 0;  // generation of the renderer that owns sdl_
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace rw
