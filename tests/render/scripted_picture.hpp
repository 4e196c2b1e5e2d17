#pragma once
// Plays a scene headless with an input script and keeps the picture of its last frame: for
// tests that compare whole pictures.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "game/register_game.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw::test {

// A swipe across the middle of a 1280 x 720 screen: the pointer's trail and, in a level, the
// cutter's.
inline constexpr const char* kSwipe = R"(at 5 down 300 300
at 10 move 400 320
at 15 move 500 360
at 20 move 600 300
at 25 move 700 400
at 28 up 700 400
)";

enum class Drawn { EveryFrame, OnlyTheLast };

struct ScriptedPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // ARGB8888, row by row
  long long framesDrawn = 0;
};

// Plays `script` in `scene` for `frames` frames on a `width` x `height` screen.
inline ScriptedPicture playScene(const std::string& scene, int frames, Drawn drawn, const std::string& script = kSwipe,
                                 int width = 1280, int height = 720) {
  game::registerGameTypes();
  EngineOptions options;
  options.width = width;
  options.height = height;
  Engine engine(options);
  EXPECT_EQ(engine.scenes().loadNow(scene), "");
  engine.input().setScript(std::get<std::vector<InputEvent>>(parseInputScript(script)));
  ScriptedPicture out;
  if (drawn == Drawn::EveryFrame) engine.setDrawing(true);
  else engine.setDrawWanted([&](long long frame) { return frame == frames - 1; });
  engine.setAfterRender([&](long long) { ++out.framesDrawn; });
  for (int i = 0; i < frames; ++i) engine.frame(Engine::kHeadlessFrame);
  SDL_Surface* s = engine.renderer().offscreen();
  out.width = s->w;
  out.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    out.pixels.insert(out.pixels.end(), row, row + s->w);
  }
  return out;
}

}  // namespace rw::test
