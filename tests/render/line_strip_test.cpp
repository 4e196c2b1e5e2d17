/*
 * Checks LineStrip by loading a small scene, changing the strip at run time and reading back
 * pixels, bounds and the dumped state. Changes show up in the pixels only once a frame has been
 * drawn, so frames(1) comes between a change and the pixel checks that depend on it. The px and py
 * helpers turn world coordinates into the picture's.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/cli/dump.hpp"
#include "platform/render/line_strip.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

class RenderLineStrip : public RenderTest {
 protected:
  // Needs a loaded scene whose "Line" object carries a LineStrip, since the result is dereferenced
  // unchecked.
  LineStrip& line() { return *object("Line").getComponent<LineStrip>(); }
  // The line's entry in the --dump document.
  nlohmann::json dumped() {
    nlohmann::json doc = dumpState(engine());
    for (const auto& o : doc["objects"])
      if (o["path"] == "Line")
        for (const auto& c : o["components"])
          if (c["type"] == "LineStrip") return c;
    return {};
  }
};

TEST_F(RenderLineStrip, PointsCountAndVisibilityAtRunTime) {
  scene(R"({"name": "Line", "components": [{"type": "LineStrip", "positionCount": 3, "material": "#ff0000",
            "startWidth": 0.4, "endWidth": 0.4, "points": [[-4, 0, 0], [0, 0, 0], [4, 0, 0], [9, 9, 9]]}]})");
  EXPECT_EQ(line().positionCount(), 3);  // the count wins over a longer list
  EXPECT_EQ(pixel(px(-2), py(0)), kRed);

  line().setPositionCount(2);
  // The strip now runs from (-4, 0) to (4, 3), rising 3 over 8 units: it passes (0, 1.5), and at x
  // = 2 it is at 2.25, well clear of y = 0 with a width of 0.4.
  line().setPosition(1, {4, 3, 0});
  line().setPosition(7, {1, 1, 1});  // out of range: ignored
  EXPECT_EQ(line().position(1), Vec3(4, 3, 0));
  EXPECT_EQ(line().position(7), Vec3());
  frames(1);
  EXPECT_EQ(pixel(px(0), py(1.5f)), kRed);  // on the new diagonal
  EXPECT_NE(pixel(px(2), py(0)), kRed);     // the old straight part is gone

  nlohmann::json d = dumped();
  EXPECT_EQ(d["visible"], true);
  // The dump lists just the counted points, so the third one is gone.
  EXPECT_EQ(d["points"], nlohmann::json::parse("[[-4, 0, 0], [4, 3, 0]]"));

  line().setVisible(false);
  frames(1);
  EXPECT_NE(pixel(px(0), py(1.5f)), kRed);
  EXPECT_EQ(dumped()["visible"], false);

  // Emptied while hidden and then shown, so the next frame has to cope with a visible strip
  // without points.
  line().setPositionCount(0);
  line().setVisible(true);
  frames(1);  // nothing to draw, nothing breaks
  EXPECT_TRUE(dumped()["points"].empty());
}

TEST_F(RenderLineStrip, LocalPointsFollowTheObject) {
  scene(R"({"name": "Line", "position": [0, 2, 0], "components": [{"type": "LineStrip", "useWorldSpace": false,
            "material": "#00ff00", "startWidth": 0.3, "endWidth": 0.3, "points": [[-1, 0, 0], [1, 0, 0]]}]})");
  EXPECT_EQ(pixel(px(0), py(2)), kGreen);
  object("Line").transform().setPosition({3, -1, 0});
  frames(1);
  EXPECT_EQ(pixel(px(3), py(-1)), kGreen);
  EXPECT_NE(pixel(px(0), py(2)), kGreen);
  // Bounds are in world space and include the width: local x from -1 to 1 moves to 2 to 4, and
  // half of 0.3 on either side gives 1.85 and 4.15.
  Bounds b = line().bounds();
  EXPECT_NEAR(b.min().x, 1.85f, 1e-4f);
  EXPECT_NEAR(b.max().x, 4.15f, 1e-4f);
}

TEST_F(RenderLineStrip, DefaultMaterialIsATwistedRope) {
  scene(R"({"name": "Line", "components": [{"type": "LineStrip", "startWidth": 0.5, "endWidth": 0.5,
            "points": [[-5, 0, 0], [5, 0, 0]]}]})");
  // Strands and grooves alternate along the rope, in hemp tones.
  int light = 0, dark = 0;
  // Walks the rope's centre line pixel by pixel, splitting tones at red 150; both counts must be
  // well above zero, which a plain single-coloured strip could not manage.
  for (int x = px(-3); x < px(3); ++x) {
    Rgb c = pixel(x, py(0));
    EXPECT_TRUE(c.r > c.g && c.g > c.b) << c << " at " << x;
    (c.r > 150 ? light : dark)++;
  }
  EXPECT_GT(light, 50);
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace rw::test
