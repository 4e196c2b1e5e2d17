#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game {
namespace {

class FullScreenTest : public test::GameTest {};

TEST_F(FullScreenTest, FitsTheViewsWidthWhenLandscapeAndItsHeightWhenPortraitAndNeverLeavesABand) {
  struct Case {
    const char* what;
    int width, height;  // screen pixels
    const char* spriteSize;
    float scale;        // authored scale
    float fitted;       // scale after the fit
  } cases[] = {
      // half-height 5: the view is 10 high and 10 x 16/9 wide; 8 wide -> 17.78 / 8
      {"landscape fits the width", 1280, 720, "[8, 5]", 2, 2 * (10.0f * 1280 / 720) / 8},
      // narrower than 16:9, the view keeps the 16:9 width (17.78) and grows in height: 35.56
      // high at 1:2; 4 high -> 8.89
      {"portrait fits the height", 360, 720, "[3, 4]", 1, 2 * 17.7778f / 4},
      {"square fits the width", 720, 720, "[5, 6]", 1, 17.7778f / 5},
      // Fitted by its width, a 16:9 picture would end short of the top and bottom of a 4:3
      // view (17.78 x 13.33): it grows to the view's height instead.
      {"a 16:9 picture in a 4:3 window fills the height", 800, 600, "[16, 9]", 1, 13.3333f / 9},
      // Likewise a tall, narrow picture in a portrait window grows to the view's width.
      {"a narrow picture in a portrait window fills the width", 360, 720, "[1, 4]", 1, 17.7778f / 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().camera().setScreenSize(c.width, c.height);
    load(std::string(R"({"camera": {"halfHeight": 5}, "objects": [
      {"name": "Background", "position": [3, 4, 1], "scale": )") + std::to_string(c.scale) + R"(,
       "components": [{"type": "Sprite", "size": )" + c.spriteSize + R"(}, {"type": "FullScreen"}]}]})");
    const Transform& t = object("Background").transform();
    EXPECT_EQ(t.position(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(t.localScale().x, c.fitted, 1e-4);
    EXPECT_NEAR(t.localScale().y, c.fitted, 1e-4);
    EXPECT_EQ(t.localScale().z, 0);
  }
}

// A window resized after the level loaded: the background is fitted again, from its authored
// scale, for the new view (and not once more on top of the old fit).
TEST_F(FullScreenTest, FitsAgainWhenTheWindowChangesSize) {
  engine().renderer().resized(1280, 720);
  load(R"({"camera": {"halfHeight": 5}, "objects": [
      {"name": "Background", "scale": 2, "components": [{"type": "Sprite", "size": [8, 5]}, {"type": "FullScreen"}]}]})");
  frames(1);
  const Transform& t = object("Background").transform();
  EXPECT_NEAR(t.localScale().x, 2 * (10.0f * 1280 / 720) / 8, 1e-4);
  const struct {
    int width, height;
    float fitted;
  } sizes[] = {{2560, 1080, 2 * (10.0f * 2560 / 1080) / 8},  // wider: more on both sides
               {1024, 768, 2 * (10.0f * 4 / 3) / 5},         // narrower: the view grew taller than the fit
               {1920, 1080, 2 * (10.0f * 16 / 9) / 8}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.width);
    engine().renderer().resized(size.width, size.height);
    frames(2);  // the camera takes the renderer's size when a frame is drawn
    EXPECT_NEAR(t.localScale().x, size.fitted, 1e-4);
    EXPECT_NEAR(t.localScale().y, size.fitted, 1e-4);
  }
}

// The text renderer in front of its layer's others, on the layer it was given.
TEST_F(FullScreenTest, ShortingOrderTextPutsItsRendererAtOrderThree) {
  load(R"({"objects": [{"name": "Label", "components": [
    {"type": "Sprite", "sortingLayer": "Background", "sortingOrder": -2}, {"type": "ShortingOrderText"}]}]})");
  frames(1);
  const Sprite& sprite = *object("Label").getComponent<Sprite>();
  EXPECT_EQ(sprite.sortingOrder, 3);
  EXPECT_EQ(sprite.sortingLayerName(), "Background");
}

}  // namespace
}  // namespace rw::game
