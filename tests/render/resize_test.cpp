#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

class RenderResize : public RenderTest {
 protected:
  // Pixels of red from the picture's centre to the circle's edge, along x and along y.
  std::pair<int, int> radiiOfRedCircle() {
    const int cx = engine().renderer().width() / 2, cy = engine().renderer().height() / 2;
    int rx = 0, ry = 0;
    while (cx + rx + 1 < engine().renderer().width() && pixel(cx + rx + 1, cy).near(kRed, 60)) ++rx;
    while (cy + ry + 1 < engine().renderer().height() && pixel(cx, cy + ry + 1).near(kRed, 60)) ++ry;
    return {rx, ry};
  }
};

TEST_F(RenderResize, CircleStaysRoundAndTheViewKeepsItsHeight) {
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
    // Two of the twelve world units of the view's height.
    EXPECT_NEAR(ry, s.h / 6, 1) << s.w << "x" << s.h;
    EXPECT_NEAR(rx, ry, 1) << s.w << "x" << s.h;
  }
}

}  // namespace
}  // namespace rw::test
