// The contact sheet: every level drawn headless at its start, forty thumbnails with their
// numbers in one picture (docs/levels.png), so the game can be seen at a glance. A level not
// made yet shows as an empty, labelled cell.
//
//   build/contact_sheet docs/levels.png
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "game/register_game.hpp"
#include "game/screens/level_option.hpp"
#include "game/screens/level_selection.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/app/assets.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/font.hpp"

namespace {

constexpr int kColumns = 8;
constexpr int kShotWidth = 640, kShotHeight = 360;  // drawn at this size, then scaled down
constexpr int kThumbWidth = 320, kThumbHeight = 180;
constexpr int kGap = 14, kLabel = 34;
constexpr int kFramesBeforeShot = 3;

// Gives the thumbnail's rectangle; the label strip lies above it. Level 9 is column 1, row 1, so x
// = 14 + 334 = 348 and y = 14 + 228 + 34 = 276.
SDL_Rect cellOf(int level) {
  int column = level % kColumns, row = level / kColumns;
  return {kGap + column * (kThumbWidth + kGap), kGap + row * (kThumbHeight + kLabel + kGap) + kLabel, kThumbWidth,
          kThumbHeight};
}

// Centres the text vertically in the strip above the cell. A missing font or failed rendering just
// leaves the cell unlabelled, so the sheet is still written.
void label(SDL_Surface* sheet, rw::Fonts& fonts, const std::string& text, SDL_Rect cell, SDL_Color color) {
  TTF_Font* font = fonts.get(true, 22);
  if (!font) return;
  SDL_Surface* words = TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (!words) return;
  SDL_Rect at{cell.x + 4, cell.y - kLabel + (kLabel - words->h) / 2, words->w, words->h};
  SDL_BlitSurface(words, nullptr, sheet, &at);
  SDL_FreeSurface(words);
}

// Draws level `n` at its start into `cell`; false when the level has no scene yet.
bool drawLevel(int n, SDL_Surface* sheet, SDL_Rect cell) {
  rw::EngineOptions options;
  options.headless = true;
  options.audio = false;
  options.width = kShotWidth;
  options.height = kShotHeight;
  // Each level gets its own engine, so no state carries over from the level before.
  rw::Engine engine(options);
  std::string scene = rw::game::levelOption().apply(engine, std::to_string(n));
  if (!engine.scenes().exists(scene)) return false;
  if (std::string error = engine.scenes().loadNow(scene); !error.empty()) {
    std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    return false;
  }
  engine.setDrawing(true);  // headless engines start undrawn
  for (int i = 0; i < kFramesBeforeShot; ++i) engine.frame(rw::Engine::kHeadlessFrame);
  SDL_Surface* shot = engine.renderer().offscreen();
  if (!shot) return false;
  // Copies the pixels outright; blending would let the shot's alpha mix the sheet's background
  // into the thumbnail.
  SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
  // The shot belongs to the renderer and is not freed here, so it must be copied before the engine
  // goes out of scope. Halving both sides keeps the 16:9 shape. SDL may write the clipped
  // rectangle back, but cell is this function's own copy.
  SDL_BlitScaled(shot, nullptr, sheet, &cell);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet OUTPUT.png\n");
    return 2;
  }
  rw::game::registerGameTypes();
  const int levels = rw::game::LevelConrtoller::kLevels;
  // Rounds up so that a part-filled last row still gets its space: 40 levels need 5 rows, 41 need
  // 6.
  const int rows = (levels + kColumns - 1) / kColumns;
  // One gap leads and one follows each column: 14 + 8 * 334 = 2686 pixels.
  const int width = kGap + kColumns * (kThumbWidth + kGap);
  const int height = kGap + rows * (kThumbHeight + kLabel + kGap);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) {
    std::fprintf(stderr, "contact_sheet: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x14, 0x1c, 0x2e));
  int made = 0;
  for (int n = 0; n < levels; ++n) {
    SDL_Rect cell = cellOf(n);
    bool drawn = drawLevel(n, sheet, cell);
    made += drawn;
    rw::Fonts fonts;
    if (drawn) {
      label(sheet, fonts, "level " + std::to_string(n), cell, {255, 255, 255, 255});
    } else {
      SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, 0x2a, 0x33, 0x47));
      label(sheet, fonts, "level " + std::to_string(n) + " (not made yet)", cell, {0x8d, 0x99, 0xae, 255});
    }
  }
  // Dropping the alpha channel makes the saved PNG opaque. A failed conversion becomes -1 and
  // shares the error path of a failed save; SDL_image's error text is SDL's own, so the message
  // fits both.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_RGB24, 0);
  int saved = rgb ? IMG_SavePNG(rgb, argv[1]) : -1;
  // Both surfaces are released before the result is checked, so the failure return needs no
  // clean-up of its own.
  if (rgb) SDL_FreeSurface(rgb);
  SDL_FreeSurface(sheet);
  if (saved != 0) {
    std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  std::printf("contact_sheet: %d of %d levels drawn into %s\n", made, levels, argv[1]);
  return 0;
}
