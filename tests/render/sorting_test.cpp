/*
 * Draws two boxes over the world origin and reads the centre pixel to see which one covers the
 * other. Green is created later and so wins ties; a case that expects red shows that layer, order
 * or depth outranked the order of creation. The two single tests change sprites after loading and
 * need another frame before the pixel can show it.
 */
#include <gtest/gtest.h>

#include "platform/render/sprite.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

// Two boxes over the same spot, red first in the file, green second.
struct Overlap {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* redFields;    // layer, order, depth of the red box
  const char* greenFields;
  Rgb expected;
};

// The fields are pasted right after the colour, so they are empty or start with a comma. A
// trailing @z= is not JSON: "@z=-2" gives the position [0, 0, -2] and leaves no fields, because
// depth belongs to the object and not to the Sprite.
std::string box(const char* name, const char* color, const char* fields) {
  std::string extra = fields;
  std::string position = "[0, 0, 0]";
  if (auto at = extra.find("@z="); at != std::string::npos) {
    position = "[0, 0, " + extra.substr(at + 3) + "]";
    extra = extra.substr(0, at);
  }
  return std::string(R"({"name": ")") + name + R"(", "position": )" + position +
         R"(, "components": [{"type": "Sprite", "size": [2, 2], "color": ")" + color + "\"" + extra + "}]}";
}

class RenderSorting : public RenderTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(RenderSorting, DecidesWhichBoxIsOnTop) {
  const Overlap& c = GetParam();
  scene(box("Red", "#ff0000", c.redFields) + "," + box("Green", "#00ff00", c.greenFields));
  EXPECT_EQ(pixel(px(0), py(0)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Render, RenderSorting,
                         ::testing::Values(
                             Overlap{"LaterLayerWinsOverOrder", R"(, "sortingLayer": "Effects", "sortingOrder": -5)",
                                     R"(, "sortingLayer": "Foreground", "sortingOrder": 50)", kRed},
                             Overlap{"DefaultIsAboveBackground", "", R"(, "sortingLayer": "Background")",
                                     kRed},
                             Overlap{"HigherOrderWinsInALayer", R"(, "sortingOrder": 2)", R"(, "sortingOrder": 1)",
                                     kRed},
                             Overlap{"NearerWinsAtEqualOrder", "@z=-2", "@z=3", kRed},
                             Overlap{"LaterCreatedWinsOtherwise", "", "", kGreen}),
                         [](const ::testing::TestParamInfo<Overlap>& c) { return std::string(c.param.name); });

TEST_F(RenderTest, SortingLayerSetAtRunTimeTakesEffect) {
  scene(box("Red", "#ff0000", "") + "," + box("Green", "#00ff00", ""));
  auto* red = object("Red").getComponent<Sprite>();
  EXPECT_TRUE(red->setSortingLayer("Foreground"));
  // An unknown name is refused, and the layer set before it stays.
  EXPECT_FALSE(red->setSortingLayer("Foregrund"));
  EXPECT_EQ(red->sortingLayerName(), "Foreground");
  frames(1);
  EXPECT_EQ(pixel(px(0), py(0)), kRed);
}

TEST_F(RenderTest, SwitchedOffRenderersAreNotDrawn) {
  scene(box("Red", "#ff0000", "") + "," + box("Green", "#00ff00", ""));
  object("Green").setActive(false);
  frames(1);
  EXPECT_EQ(pixel(px(0), py(0)), kRed);
  object("Red").getComponent<Sprite>()->setEnabled(false);
  object("Green").setActive(true);
  // Green is active again, so only its visibility can hide it, while red is held back by its
  // disabled component.
  object("Green").getComponent<Sprite>()->setVisible(false);
  frames(1);
  EXPECT_FALSE(pixel(px(0), py(0)) == kRed || pixel(px(0), py(0)) == kGreen) << pixel(px(0), py(0));
}

}  // namespace
}  // namespace rw::test
