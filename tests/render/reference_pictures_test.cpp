// The software rasterizer against committed reference pictures: a faster rasterizer must draw
// the same pictures. Compared pixel by pixel, allowing a rounding step per channel on a few
// edge pixels.
//
// After a deliberate change to how things look, write the references anew with
//   RW_WRITE_REFERENCES=1 build/ropeworks_tests --gtest_filter='ReferencePictures.*'
// and look at them before committing.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/render/scripted_picture.hpp"

namespace rw::test {
namespace {

struct Reference {
  const char* file;
  const char* scene;
  int frames;  // the picture is that of the last frame
  Drawn drawn;
};

// The sandbox shows every kind of world renderer (gradients, outlines, shadows, polygons, rope
// strips, a translucent band, the pointer's trail) and the canvas's texts and button. The level,
// drawn every frame while the swipe cuts its rope and the candy falls, is a picture drawn again
// only where it changed, frame after frame. The harbour's sea is a translucent fade over a
// large part of the picture, filled row by row as one colour per row.
const Reference kReferences[] = {
    {"sandbox_swipe.png", "sandbox", 27, Drawn::OnlyTheLast},
    {"sandbox_settled.png", "sandbox", 150, Drawn::OnlyTheLast},
    {"level1_cut.png", "level1", 60, Drawn::EveryFrame},
    {"level14_sea.png", "level14", 60, Drawn::OnlyTheLast},
};

constexpr int kWidth = 640, kHeight = 360;
constexpr int kChannelTolerance = 2;        // per channel, on any pixel
constexpr double kDifferingShare = 0.002;   // of the pixels, that may differ at all

std::filesystem::path referencePath(const char* file) {
  return std::filesystem::path(RW_SOURCE_DIR) / "tests/render/reference" / file;
}

bool writeReference(const ScriptedPicture& picture, const std::filesystem::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                                                      picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

TEST(ReferencePictures, TheRasterizerDrawsTheReferencePictures) {
  const bool write = std::getenv("RW_WRITE_REFERENCES") != nullptr;
  for (const Reference& ref : kReferences) {
    SCOPED_TRACE(ref.file);
    ScriptedPicture got = playScene(ref.scene, ref.frames, ref.drawn, kSwipe, kWidth, kHeight);
    const auto file = referencePath(ref.file);
    if (write) {
      ASSERT_TRUE(writeReference(got, file)) << IMG_GetError();
      continue;
    }
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << "no reference picture " << file << ": " << IMG_GetError();
    SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(want, nullptr);
    ASSERT_EQ(want->w, got.width);
    ASSERT_EQ(want->h, got.height);
    int differing = 0, worst = 0;
    for (int y = 0; y < want->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(want->pixels) + static_cast<size_t>(y) * want->pitch);
      for (int x = 0; x < want->w; ++x) {
        uint32_t a = row[x], b = got.pixels[static_cast<size_t>(y) * got.width + x];
        int most = 0;
        for (int shift : {0, 8, 16}) most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
        if (most > 0) ++differing;
        worst = std::max(worst, most);
      }
    }
    SDL_FreeSurface(want);
    EXPECT_LE(worst, kChannelTolerance) << "the largest difference of a channel";
    EXPECT_LE(differing, static_cast<int>(kDifferingShare * kWidth * kHeight)) << "pixels that differ";
  }
}

}  // namespace
}  // namespace rw::test
