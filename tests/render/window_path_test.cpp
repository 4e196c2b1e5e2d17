// A window drawn by our rasterizer (a machine without a GPU): what the window shows is the
// picture a headless run draws of the same frame, the window is given only the parts that
// changed, and nothing at all in a frame where nothing moved. Run on SDL's offscreen video
// driver, whose windows have a surface of their own like an X server's; frames take a fixed
// 1/60 s, so a busy machine runs the very same frames.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/register_game.hpp"
#include "platform/core/transform.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_manager.hpp"
#include "tests/render/scripted_picture.hpp"
#include "tests/support/scoped_env.hpp"

namespace rw::test {
namespace {

// The smallest window the game opens.
constexpr int kWidth = 800, kHeight = 600;

// The colours of a surface (ARGB8888 or RGB888: the window's alpha byte means nothing).
std::vector<uint32_t> colours(SDL_Surface* s) {
  std::vector<uint32_t> out;
  out.reserve(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) out.push_back(row[x] & 0xFFFFFF);
  }
  return out;
}

long long pixelsIn(std::span<const SDL_Rect> parts) {
  long long n = 0;
  for (const SDL_Rect& r : parts) n += static_cast<long long>(r.w) * r.h;
  return n;
}

class WindowPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    // Where a GPU is, the window would take it: ask for SDL's software renderer, which counts
    // as none, so our rasterizer draws on every machine alike.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    EngineOptions options;
    options.headless = false;
    options.audio = false;
    options.fixedFrames = true;
    options.width = kWidth;
    options.height = kHeight;
    try {
      engine_ = std::make_unique<Engine>(options);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no offscreen window here: " << e.what();
    }
    ASSERT_TRUE(engine_->renderer().drawsInSoftware());
  }
  void TearDown() override {
    engine_.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }

  Renderer& renderer() { return engine_->renderer(); }
  SDL_Surface* window() { return SDL_GetWindowSurface(renderer().window()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(Engine::kHeadlessFrame);
  }

  ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
  std::unique_ptr<Engine> engine_;
};

TEST_F(WindowPathTest, TheWindowShowsTheHeadlessPictureOfTheSameFrame) {
  // The menu: clouds drift, the title breathes, the crate swings, the belt runs.
  ASSERT_EQ(engine_->scenes().loadNow("START"), "");
  constexpr int kFrames = 90;
  for (int i = 0; i < kFrames; ++i) {
    frames(1);
    ASSERT_EQ(window()->w, kWidth);
    ASSERT_TRUE(colours(window()) == colours(renderer().offscreen())) << "the window differs from the picture at frame " << i;
  }
  // SDL did not put a texture of an OpenGL renderer of its own behind the window's surface.
  EXPECT_EQ(SDL_GetWindowData(renderer().window(), "_SDL_WindowTextureData"), nullptr);
  const std::vector<uint32_t> shown = colours(window());
  engine_.reset();

  ScriptedPicture headless = playScene("START", kFrames, Drawn::OnlyTheLast, "", kWidth, kHeight);
  std::vector<uint32_t> expected(headless.pixels.size());
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = headless.pixels[i] & 0xFFFFFF;
  EXPECT_TRUE(shown == expected) << "the window's last frame is not the headless picture of that frame";
}

TEST_F(WindowPathTest, AFrameWhereNothingMovedShowsNothing) {
  ASSERT_EQ(engine_->scenes().loadFromText("still", R"({"camera": {"sky": ["#305080", "#c0d8f0"]}, "objects": [
    {"name": "Hill", "position": [-3, -4, 0], "components": [{"type": "Sprite", "shape": "circle", "size": [9, 4],
      "color": "#4a8a3a"}]},
    {"name": "Ball", "position": [2, 1, 0], "components": [{"type": "Sprite", "shape": "circle", "size": [1, 1],
      "color": "#f2b632", "outline": "#804000", "outlineWidth": 0.08}]}]})"),
            "");
  const long long whole = static_cast<long long>(kWidth) * kHeight;
  frames(1);
  EXPECT_EQ(pixelsIn(renderer().presentedParts()), whole);  // a new window is shown whole
  frames(3);
  EXPECT_TRUE(renderer().presentedParts().empty());

  engine_->scene().findByPath("Ball")->transform().setPosition({2.2f, 1.1f, 0});
  frames(1);
  const long long moved = pixelsIn(renderer().presentedParts());
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, whole / 20);  // the ball's old and new place
  frames(1);
  EXPECT_TRUE(renderer().presentedParts().empty());

  // The window was covered and shown again: it is given the whole picture.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(renderer().window());
  SDL_PushEvent(&exposed);
  frames(1);
  EXPECT_EQ(pixelsIn(renderer().presentedParts()), whole);
  EXPECT_TRUE(colours(window()) == colours(renderer().offscreen()));
}

// The idle menu redraws what moves (two clouds, the crate on its rope, the belt and its parcel,
// the beckoning Play button, the little one, the title when its size steps), each in a part of
// its own: a small share of the window a frame, not the box around them all.
TEST_F(WindowPathTest, AnIdleMenuFrameShowsOnlyWhatMoves) {
  ASSERT_EQ(engine_->scenes().loadNow("START"), "");
  frames(30);
  long long shown = 0;
  constexpr int kFrames = 60;
  for (int i = 0; i < kFrames; ++i) {
    frames(1);
    shown += pixelsIn(renderer().presentedParts());
  }
  const double share = static_cast<double>(shown) / (kFrames * static_cast<double>(kWidth) * kHeight);
  EXPECT_GT(share, 0.0);
  EXPECT_LT(share, 0.25) << "an idle menu frame shows " << share * 100 << " % of the window";
}

}  // namespace
}  // namespace rw::test
