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

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/input/input.hpp"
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

  // Window events as the X server sends them, in window pixels from the top-left.
  Uint32 windowId() const { return SDL_GetWindowID(engine_->renderer().window()); }
  void pointer(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, 0, windowId(), 0, 0, x, y, 0, 0};
    } else {
      e.button.type = type;
      e.button.windowID = windowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void click(int x, int y) {
    pointer(SDL_MOUSEMOTION, x, y);
    pointer(SDL_MOUSEBUTTONDOWN, x, y);
    frameAfter(0, "press");
    pointer(SDL_MOUSEBUTTONUP, x, y);
    frameAfter(0, "release");
  }
  void type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  // A key pressed and let go between two frames, as a quick typist does at a low frame rate.
  void tap(SDL_Keycode key) {
    SDL_Event e{};
    e.key.windowID = windowId();
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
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

TEST_F(OverlayTest, ThePanelsOpenInAWindowThatPlaysAScript) {
  start(windowOptions());
  ASSERT_TRUE(engine_->tools());
  InputEvent later;
  later.frame = 100000;
  later.kind = InputEvent::Kind::Key;
  later.text = "back";
  engine_->input().setScript({later});
  frameAfter(0, "settle");
  const Picture game = frameAfter(0, "scripted");
  frameAfter(SDLK_F2, "scripted");
  EXPECT_TRUE(frameAfter(0, "scripted_physics") != game) << "F2 draws over a scripted run";
}

// A press belongs where it lands, also when the pointer got there within the same frame: on a
// panel it is the overlay's (the game, and so a recording, never sees it), beside it the game's.
TEST_F(OverlayTest, APressIsThePanelsOnlyWhereAPanelIs) {
  start(windowOptions());
  ASSERT_TRUE(engine_->tools());
  frameAfter(SDLK_F1, "inspector");
  frameAfter(0, "inspector");
  const struct {
    const char* what;
    int fromX, fromY, toX, toY;
    bool gameSeesIt;
  } cases[] = {
      {"onto the inspector's tree", 700, 300, 60, 67, false},
      {"off the inspector onto the world", 60, 67, 700, 300, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pointer(SDL_MOUSEMOTION, c.fromX, c.fromY);
    frameAfter(0, "before");
    pointer(SDL_MOUSEMOTION, c.toX, c.toY);
    pointer(SDL_MOUSEBUTTONDOWN, c.toX, c.toY);
    frameAfter(0, "pressed");
    EXPECT_EQ(engine_->input().buttonPressed(), c.gameSeesIt);
    pointer(SDL_MOUSEBUTTONUP, c.toX, c.toY);
    frameAfter(0, "released");
  }
}

// The inspector driven by window events alone, as a person's mouse and keyboard drive it: a
// click in the tree chooses an object, a drag on its position moves it, a ctrl+click types a
// value and a quick Enter ends the typing. Where the rows lie follows from Dear ImGui's own
// font and style and the inspector's place at the top-left.
TEST_F(OverlayTest, TheInspectorTakesClicksDragsAndTypingFromWindowEvents) {
  start(windowOptions());
  ASSERT_TRUE(engine_->tools());
  frameAfter(0, "settle");
  frameAfter(SDLK_F1, "inspector");
  frameAfter(0, "inspector");
  GameObject* crate = engine_->scene().findByPath("Crate");
  ASSERT_TRUE(crate);

  click(60, 67);  // the tree's second row
  frameAfter(0, "chosen");
  ASSERT_FLOAT_EQ(crate->transform().localPosition().x, 1);

  constexpr int kFieldX = 57, kFieldY = 290;  // the first box of "position"
  pointer(SDL_MOUSEMOTION, kFieldX, kFieldY);
  pointer(SDL_MOUSEBUTTONDOWN, kFieldX, kFieldY);
  frameAfter(0, "drag");
  for (int dx : {20, 40, 60, 80, 100}) {
    pointer(SDL_MOUSEMOTION, kFieldX + dx, kFieldY);
    frameAfter(0, "drag");
  }
  pointer(SDL_MOUSEBUTTONUP, kFieldX + 100, kFieldY);
  frameAfter(0, "dragged");
  EXPECT_GT(crate->transform().localPosition().x, 1.5f) << "a drag to the right moves the crate right";

  SDL_SetModState(KMOD_CTRL);
  click(kFieldX, kFieldY);
  SDL_SetModState(KMOD_NONE);
  type("-3");
  tap(SDLK_RETURN);
  frameAfter(0, "typed");
  type("7");  // typing has ended: this goes nowhere
  frameAfter(0, "typed");
  frameAfter(0, "typed");
  EXPECT_FLOAT_EQ(crate->transform().localPosition().x, -3);
}

}  // namespace
}  // namespace rw
