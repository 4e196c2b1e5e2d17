// The author's overlay in a window run (SDL's dummy video driver gives a window with the
// software renderer): the keys that open and close each panel, what it adds to the picture,
// and where the tools never exist. RW_OVERLAY_SHOTS=<folder> saves the pictures to look at.
#include "platform/tools/overlay.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/tools/author_tools.hpp"

namespace rw {
namespace {

constexpr char kScene[] = R"({"objects": [
  {"name": "Ground", "position": [0, -4, 0], "components": [
    {"type": "Sprite", "shape": "box", "size": [16, 1], "color": "#4a7a3a"},
    {"type": "BoxCollider2D", "size": [16, 1]}]},
  {"name": "Crate", "position": [1, 0, 0], "components": [
    {"type": "Sprite", "shape": "box", "size": [1, 1], "color": "#a06a30"},
    {"type": "BoxCollider2D", "size": [1, 1]}]},
  {"name": "Goal", "position": [-4, -2, 0], "components": [{"type": "CircleCollider2D", "radius": 0.8, "isTrigger": true}]}
]})";

using Picture = std::vector<Uint8>;

EngineOptions windowOptions(RuntimePlatform platform = RuntimePlatform::Editor) {
  EngineOptions o;
  o.headless = false;
  o.audio = false;
  o.fixedFrames = true;
  o.platform = platform;
  o.width = 960;
  o.height = 540;
  return o;
}

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { installAuthorTools(); }
  void TearDown() override {
    engine_.reset();
    Engine::setToolsMaker({});
  }

  void start(EngineOptions options) {
    engine_ = std::make_unique<Engine>(options);
    if (!engine_->tools()) return;
    ASSERT_EQ(engine_->scenes().loadFromText("overlay", kScene), "");
    engine_->setAfterRender([this](long long) {
      SDL_Renderer* r = engine_->renderer().sdl();
      int w = engine_->renderer().width(), h = engine_->renderer().height();
      last_.assign(static_cast<size_t>(w * h * 4), 0);
      SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, last_.data(), w * 4);
    });
  }
  // Runs a frame after pressing `key` (0: none) and returns its picture; saved as `name`.png
  // into $RW_OVERLAY_SHOTS when set.
  Picture frameAfter(SDL_Keycode key, const char* name) {
    if (key) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      e.key.windowID = SDL_GetWindowID(engine_->renderer().window());
      SDL_PushEvent(&e);
      e.type = SDL_KEYUP;
      SDL_PushEvent(&e);
    }
    engine_->frame(Engine::kHeadlessFrame);
    if (const char* folder = std::getenv("RW_OVERLAY_SHOTS"))
      engine_->renderer().saveScreenshot(std::filesystem::path(folder) / (std::string(name) + ".png"));
    return last_;
  }

  std::unique_ptr<Engine> engine_;
  Picture last_;
};

TEST_F(OverlayTest, OnlyADesktopWindowRunHasTheTools) {
  struct Case {
    const char* what;
    EngineOptions options;
    bool tools;
  } cases[] = {
      {"desktop window", windowOptions(), true},
      {"headless", EngineOptions{}, false},
      {"Android window", windowOptions(RuntimePlatform::Android), false},
      {"iPhone window", windowOptions(RuntimePlatform::IPhone), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.options);
    EXPECT_EQ(engine_->tools() != nullptr, c.tools);
    engine_.reset();
  }
}

TEST_F(OverlayTest, EachKeyOpensItsPanelOverThePictureAndClosesIt) {
  start(windowOptions());
  ASSERT_TRUE(engine_->tools());
  frameAfter(0, "settle");
  const Picture game = frameAfter(0, "game");
  for (auto [key, name] : {std::pair{SDLK_F1, "inspector"}, std::pair{SDLK_F2, "physics"}, std::pair{SDLK_F3, "frames"}}) {
    SCOPED_TRACE(name);
    frameAfter(key, "opening");  // a window that sizes itself to its content shows from its second frame
    EXPECT_TRUE(frameAfter(0, name) != game) << "the panel shows";
    EXPECT_TRUE(frameAfter(key, "closed") == game) << "closed, the picture is the game's alone";
  }
  // All three at once, to look at.
  frameAfter(SDLK_F1, "open1");
  frameAfter(SDLK_F2, "open2");
  for (int i = 0; i < 30; ++i) frameAfter(0, "open");
  EXPECT_TRUE(frameAfter(SDLK_F3, "all") != game);
}

}  // namespace
}  // namespace rw
