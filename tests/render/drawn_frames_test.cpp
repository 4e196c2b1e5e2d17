// Headless runs draw only the frames someone looks at. A frame drawn after many undrawn ones
// must look exactly as it would had every frame been drawn: trails, water and anything else
// that builds up over frames keeps building while nothing is drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/register_game.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw::test {
namespace {

// A swipe across the screen: the pointer's trail and, in a level, the cutter's.
constexpr const char* kSwipe = R"(at 5 down 300 300
at 10 move 400 320
at 15 move 500 360
at 20 move 600 300
at 25 move 700 400
at 28 up 700 400
)";

enum class Drawn { EveryFrame, OnlyTheLast };

struct Played {
  std::vector<uint8_t> picture;
  long long framesDrawn = 0;
};

// Plays the swipe in `scene` for `frames` frames and returns the picture of the last one.
Played play(const std::string& scene, int frames, Drawn drawn) {
  game::registerGameTypes();
  Engine engine(EngineOptions{});
  EXPECT_EQ(engine.scenes().loadNow(scene), "");
  engine.input().setScript(std::get<std::vector<InputEvent>>(parseInputScript(kSwipe)));
  Played run;
  if (drawn == Drawn::EveryFrame) engine.setDrawing(true);
  else engine.setDrawWanted([&](long long frame) { return frame == frames - 1; });
  engine.setAfterRender([&](long long) { ++run.framesDrawn; });
  for (int i = 0; i < frames; ++i) engine.frame(Engine::kHeadlessFrame);
  SDL_Surface* s = engine.renderer().offscreen();
  const auto* bytes = static_cast<const uint8_t*>(s->pixels);
  run.picture.assign(bytes, bytes + static_cast<size_t>(s->pitch) * s->h);
  return run;
}

TEST(DrawnFrames, OneDrawnFrameAfterUndrawnOnesLooksLikeARunDrawnThroughout) {
  // The sandbox has the pointer's trail; level 1 has water and the cutter's trail.
  for (const char* scene : {"sandbox", "level1"}) {
    SCOPED_TRACE(scene);
    Played everyFrame = play(scene, 27, Drawn::EveryFrame);
    Played lastOnly = play(scene, 27, Drawn::OnlyTheLast);
    EXPECT_EQ(everyFrame.framesDrawn, 27);
    EXPECT_EQ(lastOnly.framesDrawn, 1);
    EXPECT_TRUE(everyFrame.picture == lastOnly.picture) << "the pictures differ";
  }
}

TEST(DrawnFrames, AHeadlessEngineDrawsNothingUnlessAsked) {
  Engine engine(EngineOptions{});
  long long drawn = 0;
  engine.setAfterRender([&](long long) { ++drawn; });
  for (int i = 0; i < 3; ++i) engine.frame(Engine::kHeadlessFrame);
  EXPECT_EQ(drawn, 0);
  EXPECT_FALSE(engine.renderer().drawing());
  engine.setDrawing(true);
  engine.frame(Engine::kHeadlessFrame);
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace rw::test
