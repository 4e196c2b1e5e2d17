// A small menu drawn headless, saved as a picture for a person to look at, with a few pixels
// checked: the button's face colour, a light label on it, the panel over the sky.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/render/renderer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "tests/ui/ui_probe.hpp"

namespace rw::test {
namespace {

// The button's onClick names the Ping operation on Ctrl, so UiProbe has to be registered before
// this text is loaded; the fixture's SetUp does that.
const char* kMenu = R"({"objects": [
  {"name": "Ctrl", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "UIRect", "size": [560, 440]},
      {"type": "UIImage", "shape": "roundedBox", "cornerRadius": 28, "color": "#fdfaf2f0", "shadow": true}],
     "children": [
      {"name": "Title", "components": [{"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                        "position": [0, -34], "size": [500, 80]},
        {"type": "UIText", "text": "Ropeworks", "fontSize": 60, "bold": true, "color": "#ffb43c",
         "outline": "#2a3550", "shadow": true}]},
      {"name": "Play", "components": [{"type": "UIRect", "position": [0, -4], "size": [280, 90]},
        {"type": "UIButton", "onClick": [{"target": "Ctrl", "type": "UiProbe", "op": "Ping"}]}],
       "children": [{"name": "Label", "components": [{"type": "UIText", "text": "Play", "fontSize": 44, "bold": true,
                                                       "outline": "#7a3d08c0"}]}]},
      {"name": "Best", "components": [{"type": "UIRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                       "position": [0, 40], "size": [420, 40]},
        {"type": "UIText", "text": "Best score: 112", "fontSize": 28, "color": "#3a4660"}]},
      {"name": "Sound", "components": [{"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                        "position": [-24, 24], "size": [64, 64]},
        {"type": "UIImage", "shape": "circle", "color": "#4aa3df", "shadow": true}],
       "children": [{"name": "Note", "components": [{"type": "UIText", "text": "♪", "fontSize": 38, "bold": true}]}]}]}]}]})";

class UiScreenshotTest : public UiTest {};

TEST_F(UiScreenshotTest, ASmallMenuLooksFinished) {
  load(kMenu);
  engine().setDrawing(true);
  std::vector<uint8_t> picture;
  int w = engine().renderer().width(), h = engine().renderer().height();
  // The lambda holds references to locals, so it may only run while this test body is active. It
  // copies the pixels during the frame because SDL does not promise the back buffer's content
  // after a present.
  engine().setAfterRender([&](long long) {
    // RGB24 takes three bytes a pixel, hence the w * 3 row pitch. Zeroing first means a failed
    // read leaves black, which the brightness checks below reject.
    picture.assign(static_cast<size_t>(w) * h * 3, 0);
    SDL_RenderReadPixels(engine().renderer().sdl(), nullptr, SDL_PIXELFORMAT_RGB24, picture.data(), w * 3);
  });
  frames(1);
  auto shot = std::filesystem::temp_directory_path() / "ropeworks_ui_menu.png";
  // Saved before the pixel checks, so the picture is there to look at when one of them fails.
  ASSERT_TRUE(engine().renderer().saveScreenshot(shot));
  std::cout << "picture: " << shot.string() << "\n";

  // Coordinates are cut to whole pixels and not range-checked, so points must lie inside the
  // picture.
  auto at = [&](Vec2 p) {
    const uint8_t* px = &picture[(static_cast<size_t>(p.y) * w + static_cast<size_t>(p.x)) * 3];
    return std::array<int, 3>{px[0], px[1], px[2]};
  };
  Rect play = *object("Canvas/Panel/Play").getComponent<UIRect>()->screenRect();
  // Twenty pixels in from the left edge keeps clear of the label, which is looked for only from
  // 30% of the width onwards.
  auto face = at({play.x + 20, play.y + play.h * 0.6f});
  EXPECT_GT(face[0], 200);
  EXPECT_LT(face[2], 110);  // orange, not the sky's blue
  int light = 0;
  // Walks the middle 40% of the button one pixel at a time: about 112 samples if it is 280 pixels
  // wide. A pixel counts only when all three channels pass 235, which the orange face cannot do
  // with its low blue.
  for (float x = play.x + play.w * 0.3f; x < play.x + play.w * 0.7f; ++x) {
    auto c = at({x, play.y + play.h * 0.5f});
    light += c[0] > 235 && c[1] > 235 && c[2] > 235;
  }
  EXPECT_GT(light, 10) << "the white label should cross the button's middle";
  // In a 1280 by 720 picture at one unit per pixel, the centred panel spans x 360 to 920 and y 140
  // to 580, so this point is on bare panel, left of the button and above the score line.
  auto panel = at({420, 450});
  EXPECT_GT(panel[0], 235);  // the cream panel, not the sky
  EXPECT_GT(panel[1], 235);
}

}  // namespace
}  // namespace rw::test
