#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/camera.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

class RenderResize : public RenderTest {
 protected:
  // Pixels of red from where the world's origin is drawn to the circle's edge, along x and y.
  std::pair<int, int> radiiOfRedCircle() {
    Vec3 origin = engine().camera().worldToScreen({0, 0, 0});  // y up
    const int cx = static_cast<int>(origin.x), cy = engine().renderer().height() - static_cast<int>(origin.y);
    int rx = 0, ry = 0;
    while (cx + rx + 1 < engine().renderer().width() && pixel(cx + rx + 1, cy).near(kRed, 60)) ++rx;
    while (cy + ry + 1 < engine().renderer().height() && pixel(cx, cy + ry + 1).near(kRed, 60)) ++ry;
    return {rx, ry};
  }
};

TEST_F(RenderResize, CircleStaysRoundAndTheViewKeepsTheSixteenByNineScene) {
  scene(R"({"name": "Ball", "components": [{"type": "Sprite", "shape": "circle", "size": [4, 4], "color": "#ff0000"}]})");
  auto [rx, ry] = radiiOfRedCircle();
  EXPECT_NEAR(rx, 120, 1);
  EXPECT_NEAR(ry, 120, 1);

  struct Size { int w, h; };
  for (Size s : {Size{600, 1000}, Size{1600, 400}}) {
    engine().renderer().resized(s.w, s.h);
    EXPECT_EQ(engine().renderer().width(), s.w);
    EXPECT_EQ(engine().renderer().height(), s.h);
    EXPECT_FLOAT_EQ(engine().camera().aspect(), static_cast<float>(s.w) / s.h);
    EXPECT_FLOAT_EQ(engine().camera().halfHeight, 6);
    frames(1);
    std::tie(rx, ry) = radiiOfRedCircle();
    // Two world units: of the twelve of the view's height in a wide window, of the 21.33 of
    // the 16:9 width in a tall one.
    float pixelsPerUnit = std::min(s.h / 12.0f, s.w / (12.0f * 16 / 9));
    EXPECT_NEAR(ry, 2 * pixelsPerUnit, 3) << s.w << "x" << s.h;
    EXPECT_NEAR(rx, ry, 1) << s.w << "x" << s.h;
  }
}

}  // namespace
}  // namespace rw::test
