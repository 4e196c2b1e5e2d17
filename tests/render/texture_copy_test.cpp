// Texts and pictures copied at their own size are drawn by the rasterizer in place of SDL's
// software renderer: the pixels must be exactly SDL's, for every tint (none, a colour, an alpha,
// both), at whole and fractional positions, partly off the picture and cut by a clip, over
// pixels of any alpha.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/soft_raster.hpp"
#include "platform/render/texture.hpp"

namespace rw::test {
namespace {

constexpr int kWidth = 300, kHeight = 200, kTextureWidth = 256, kTextureHeight = 160;

struct Surface {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ~Surface() { SDL_FreeSurface(s); }
  uint32_t* pixels() const { return static_cast<uint32_t*>(s->pixels); }
};

TEST(TextureCopy, TheRasterizerCopiesATextureAsSdlDoes) {
  std::mt19937 random(7);
  // Texels and pixels of every alpha, with many fully clear and fully opaque ones.
  auto anyPixel = [&] {
    uint32_t p = random();
    switch (random() % 4) {
      case 0: return p | 0xff000000u;
      case 1: return p & 0x00ffffffu;
      default: return p;
    }
  };
  std::vector<uint8_t> rgba(static_cast<size_t>(kTextureWidth) * kTextureHeight * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const uint32_t p = anyPixel();
    std::memcpy(&rgba[i], &p, 4);
  }
  auto texture = Texture::fromPixels(kTextureWidth, kTextureHeight, rgba.data());

  Surface sdlPicture, ours;
  ASSERT_NE(sdlPicture.s, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(sdlPicture.s);
  ASSERT_NE(sdl, nullptr);
  SDL_Texture* sdlTexture =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTextureWidth, kTextureHeight);
  std::vector<uint32_t> argb(static_cast<size_t>(kTextureWidth) * kTextureHeight);
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  SDL_UpdateTexture(sdlTexture, nullptr, argb.data(), kTextureWidth * 4);
  SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);

  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 77}, {29, 53, 87, 255}, {13, 18, 31, 115},
                             {255, 0, 255, 255},   {0, 0, 0, 1},        {200, 100, 50, 254}};
  for (int run = 0; run < 140; ++run) {
    const SDL_Color tint = tints[run % std::size(tints)];
    SCOPED_TRACE(testing::Message() << "run " << run);
    for (int i = 0; i < kWidth * kHeight; ++i) sdlPicture.pixels()[i] = anyPixel();
    std::memcpy(ours.pixels(), sdlPicture.pixels(), static_cast<size_t>(kWidth) * kHeight * 4);
    SDL_Rect source{static_cast<int>(random() % 40), static_cast<int>(random() % 20), 0, 0};
    source.w = 1 + static_cast<int>(random() % (kTextureWidth - source.x));
    source.h = 1 + static_cast<int>(random() % (kTextureHeight - source.y));
    const bool fractional = run % 2 == 1;
    SDL_FRect dest{static_cast<float>(static_cast<int>(random() % 400) - 100) + (fractional ? 0.25f * (random() % 4) : 0),
                   static_cast<float>(static_cast<int>(random() % 300) - 100) + (fractional ? 0.3f * (random() % 4) : 0),
                   static_cast<float>(source.w) + (fractional ? 0.5f : 0), static_cast<float>(source.h)};
    SDL_Rect clip{static_cast<int>(random() % 50), static_cast<int>(random() % 50), 100 + static_cast<int>(random() % 200),
                  80 + static_cast<int>(random() % 120)};

    SDL_RenderSetClipRect(sdl, &clip);
    SDL_SetTextureColorMod(sdlTexture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdlTexture, tint.a);
    SDL_RenderCopyF(sdl, sdlTexture, &source, &dest);
    SDL_RenderFlush(sdl);

    SDL_Point at{};
    ASSERT_TRUE(soft::isCopyAtOwnSize(kTextureWidth, kTextureHeight, source, dest, at));
    SDL_Rect whole{0, 0, kWidth, kHeight}, within{};
    SDL_IntersectRect(&clip, &whole, &within);
    soft::copyTexture(ours.s, within, *texture, tint, source, at);
    int differing = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) differing += sdlPicture.pixels()[i] != ours.pixels()[i];
    EXPECT_EQ(differing, 0);
  }
  // Scaled copies (and sources beyond the texture, which SDL scales) stay SDL's.
  SDL_Point at{};
  EXPECT_FALSE(soft::isCopyAtOwnSize(kTextureWidth, kTextureHeight, {0, 0, 10, 10}, {5, 5, 20, 10}, at));
  EXPECT_FALSE(soft::isCopyAtOwnSize(kTextureWidth, kTextureHeight, {250, 0, 10, 10}, {5, 5, 10, 10}, at));
  SDL_DestroyTexture(sdlTexture);
  SDL_DestroyRenderer(sdl);
}

}  // namespace
}  // namespace rw::test
