// The GUI pass: a GUI button is true only in the frame of a release over it after a press over
// it; the GUI colour starts white each pass and tints what is drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/texture.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/ui/gui.hpp"
#include "tests/ui/ui_probe.hpp"

namespace rw::test {
namespace {

// Draws the "Start" button every pass and notes the frames in which it was clicked; optionally
// covers the screen with a 1 x 1 texture at half the GUI colour's alpha, as a fade does.
class GuiProbe : public Behaviour {
 public:
  std::vector<long long> clickedIn;
  std::vector<Color> colourAtStart;
  std::shared_ptr<Texture> cover;
  void onGui() override {
    Gui& gui = engine().gui();
    colourAtStart.push_back(gui.color());
    if (gui.button({0, 0, 100, 30}, "Start")) clickedIn.push_back(engine().frameIndex());
    if (cover) {
      gui.setColor(gui.color().withAlpha(0.5f));
      Renderer& r = engine().renderer();
      gui.drawTexture({0, 0, static_cast<float>(r.width()), static_cast<float>(r.height())}, *cover);
    }
  }
};

class GuiPassTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    TypeRegistry::instance().add<GuiProbe>("GuiProbe");
    load(R"({"objects": [{"name": "G", "components": [{"type": "GuiProbe"}]}]})");
    frames(1);
    probe = object("G").getComponent<GuiProbe>();
  }
  GuiProbe* probe = nullptr;
};

TEST_F(GuiPassTest, AButtonIsTrueOnlyOnAReleaseInsideAfterAPressInside) {
  using K = InputEvent::Kind;
  Vec2 in{50, 15}, in2{90, 25}, out{300, 200};
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clickFrame;  // frames from now; -1: never
  } cases[] = {
      {"press and release inside", {{0, K::Down, in}, {2, K::Up, in2}}, 2},
      {"dragged out and back in", {{0, K::Down, in}, {1, K::Move, out}, {2, K::Move, in2}, {3, K::Up, in2}}, 3},
      {"released outside", {{0, K::Down, in}, {2, K::Up, out}}, -1},
      {"pressed outside", {{0, K::Down, out}, {2, K::Up, in}}, -1},
      {"held, not released", {{0, K::Down, in}, {3, K::Move, in2}}, -1},  // last: it keeps the press
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe->clickedIn.clear();
    long long now = engine().frameIndex();
    play(c.steps);
    if (c.clickFrame < 0)
      EXPECT_TRUE(probe->clickedIn.empty());
    else
      EXPECT_EQ(probe->clickedIn, std::vector<long long>{now + c.clickFrame});
  }
}

TEST_F(GuiPassTest, TheColourStartsWhiteEachPassAndTintsTheTexture) {
  probe->cover = std::make_shared<Texture>(1, 1, Color(1, 1, 1, 1));
  probe->cover->setPixel(0, 0, Color(1, 0, 0, 1));
  uint8_t rgb[3] = {0, 0, 0};
  engine().setDrawing(true);
  engine().setAfterRender([&](long long) {
    SDL_Rect at{640, 400, 1, 1};
    SDL_RenderReadPixels(engine().renderer().sdl(), &at, SDL_PIXELFORMAT_RGB24, rgb, 3);
  });
  probe->colourAtStart.clear();
  frames(2);
  ASSERT_EQ(probe->colourAtStart.size(), 2u);
  EXPECT_EQ(probe->colourAtStart[1], Color::white());  // the half alpha of the pass before is gone
  // Half red over the sky: red is well above the sky's, blue well below it.
  EXPECT_GT(rgb[0], 180);
  EXPECT_LT(rgb[2], 160);
  EXPECT_GT(rgb[2], 60);
}

}  // namespace
}  // namespace rw::test
