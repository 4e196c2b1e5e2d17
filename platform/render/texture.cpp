/*
 * Keeps the pixels in memory as the master copy and derives the SDL texture from them on demand.
 * Pixel writes only mark the texture dirty and give it a new version; the next sdl() call uploads
 * them. An SDL texture belongs to one renderer generation, so the stored handle is checked against
 * the current generation before it is used or destroyed.
 */
#include "platform/render/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/render/renderer.hpp"

namespace rw {

namespace {
// Rounds to the nearest step after clamping: 0.5 becomes 127.5 + 0.5, so 128, and values above 1
// give 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }
// One counter for all textures, raised before use, so two textures cannot share a version and 0 is
// never handed out.
uint64_t gLastVersion = 0;
}  // namespace

void Texture::changed() {
  dirty_ = true;
  version_ = ++gLastVersion;
}

// Negative sizes become 0, giving an empty pixel buffer that sdl() answers with nullptr. The fill
// also gives the texture its first version.
Texture::Texture(int width, int height, Color fillColor)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
  fill(fillColor);
}

Texture::~Texture() {
  // A frame being drawn may still hold this texture for a step it has not drawn yet.
  if (Renderer* renderer = Renderer::active()) renderer->forget(*this);
  dropSdl();
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
  SDL_Surface* surface = IMG_Load(file.string().c_str());
  if (!surface) {
    log::error("cannot read image '" + file.string() + "': " + IMG_GetError());
    return nullptr;
  }
  auto texture = fromSurface(surface);
  SDL_FreeSurface(surface);
  return texture;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba) {
  auto texture = std::make_shared<Texture>(width, height, Color::clear());
  // The size comes from the clamped dimensions, so `rgba` must hold at least that many bytes; with
  // null the texture stays transparent.
  if (rgba) std::memcpy(texture->pixels_.data(), rgba, texture->pixels_.size());
  return texture;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    log::error(std::string("cannot convert an image to RGBA: ") + SDL_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h, Color::clear());
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // Rows are copied one at a time because the surface's pitch may exceed width * 4, while pixels_
  // has no padding between rows.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(texture->pixels_.data() + static_cast<size_t>(y) * rgba->w * 4, src + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
  changed();
}

void Texture::fill(Color c) {
  const uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
  changed();
}

void Texture::setSmooth(bool smooth) {
  if (smooth_ == smooth) return;
  smooth_ = smooth;
  // The pixels are unchanged, so dirty_ stays as it is and nothing is uploaded again; only the
  // version moves, since the picture will look different.
  version_ = ++gLastVersion;
  if (sdl_ && madeFor_ == Renderer::generation())
    SDL_SetTextureScaleMode(sdl_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Texture::dropSdl() {
  // A texture made for a renderer that is gone was freed with it; only ours may be destroyed.
  if (sdl_ && madeFor_ == Renderer::generation()) SDL_DestroyTexture(sdl_);
  sdl_ = nullptr;
  madeFor_ = 0;
}

SDL_Texture* Texture::sdl() {
  Renderer* renderer = Renderer::active();
  if (!renderer || width_ == 0 || height_ == 0) return nullptr;
  // The old handle died with its renderer, so it is dropped without being destroyed.
  if (sdl_ && madeFor_ != Renderer::generation()) sdl_ = nullptr;
  if (!sdl_) {
    // ARGB8888 is the software target's own format, so blits need no conversion.
    sdl_ = SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!sdl_) {
      log::error(std::string("cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    madeFor_ = Renderer::generation();
    SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // A new SDL texture has no contents yet, so an upload is forced even if the pixels have not
    // changed since the last one.
    dirty_ = true;
  }
  if (dirty_) {
    std::vector<uint32_t> argb(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < argb.size(); ++i) {
      const uint8_t* p = &pixels_[i * 4];
      // Packs by value rather than by byte order: R 0x10, G 0x20, B 0x30, A 0xFF becomes
      // 0xFF102030.
      argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    SDL_UpdateTexture(sdl_, nullptr, argb.data(), width_ * 4);
    dirty_ = false;
  }
  return sdl_;
}

}  // namespace rw
