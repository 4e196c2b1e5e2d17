#include <gtest/gtest.h>

#include "platform/render/trail.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

class RenderTrail : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene(R"({"name": "Tip", "position": [-5, 0, 0], "components": [{"type": "Trail", "time": 0.5,
              "startWidth": 0.4, "endWidth": 0.4, "startColor": "#ff0000", "endColor": "#ff0000",
              "minVertexDistance": 0.1}]})");
  }
  Trail& trail() { return *object("Tip").getComponent<Trail>(); }
  // Moves the tip right by `step` a frame, for `count` frames (1/60 s each).
  void sweep(int count, float step = 0.2f) {
    for (int i = 0; i < count; ++i) {
      Vec3 p = object("Tip").transform().position();
      object("Tip").transform().setPosition({p.x + step, 0, 0});
      frames(1);
    }
  }
};

TEST_F(RenderTrail, KeepsPointsForItsTimeOnly) {
  sweep(20);  // from x = -5 to -1 in a third of a second
  EXPECT_EQ(trail().pointCount(), 21u);
  EXPECT_EQ(pixel(px(-3), py(0)), kRed);
  sweep(40);  // on to x = 7; points older than half a second are gone
  EXPECT_LE(trail().pointCount(), 31u);
  EXPECT_GE(trail().pointCount(), 29u);
  EXPECT_NE(pixel(px(-3), py(0)), kRed);
  EXPECT_EQ(pixel(px(6), py(0)), kRed);
}

TEST_F(RenderTrail, TimeZeroClearsAtOnceAndKeepsNothing) {
  sweep(10);
  trail().setTime(0);
  EXPECT_EQ(trail().pointCount(), 0u);
  sweep(5);
  EXPECT_EQ(trail().pointCount(), 0u);
  EXPECT_NE(pixel(px(-3.5f), py(0)), kRed);
  trail().setTime(1);
  sweep(5);
  EXPECT_EQ(trail().pointCount(), 5u);
}

TEST_F(RenderTrail, FollowsEvenWhenFramesAreNotDrawn) {
  engine().setDrawing(false);
  sweep(20);
  EXPECT_EQ(trail().pointCount(), 21u);
}

TEST_F(RenderTrail, AgesInScaledTimeAndStartsAfreshWhenSwitchedOn) {
  sweep(10);
  size_t kept = trail().pointCount();
  engine().time().setTimeScale(0);
  frames(60);  // a second of frames, no scaled time
  EXPECT_EQ(trail().pointCount(), kept);
  engine().time().setTimeScale(1);

  object("Tip").setActive(false);
  frames(1);
  object("Tip").setActive(true);
  frames(1);
  EXPECT_EQ(trail().pointCount(), 1u);
}

}  // namespace
}  // namespace rw::test
