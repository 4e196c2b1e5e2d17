// The water surface: a splash dents it where it lands, runs out sideways as ripples and dies
// down; a buoyant pool holds bodies up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics2d/body2d.hpp"
#include "platform/water/water_surface.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

class WaterSurfaceTest : public test::EngineTest {
 protected:
  // Both arguments are spliced into the JSON as they are, so a non-empty one must begin with a
  // comma. poolFields lands inside the water component, extra after the Pool object.
  void loadPool(const std::string& extra = "", const std::string& poolFields = "") {
    load(R"({"objects": [{"name": "Pool", "position": [1, -1, 0], "components": [
      {"type": "WaterSurface2D", "size": [10, 3])" + poolFields + "}]}" + extra + "]}");
    engine().setDrawing(false);
  }
  WaterSurface2D& water() { return *object("Pool").getComponent<WaterSurface2D>(); }
  // Inverts the even column spacing and rounds to the nearest column. With columns 1/6 apart from
  // -4, x = 3 gives 42. Nothing is clamped, so x must lie within the pool.
  int columnAt(float x) { return static_cast<int>(std::lround((x - water().columnX(0)) / (water().columnX(1) - water().columnX(0)))); }
};

TEST_F(WaterSurfaceTest, LiesAtItsObjectWithColumnsAcrossItsWidth) {
  loadPool();
  // The width of 10 is centred on x = 1, from -4 to 6, and 61 columns leave 60 gaps of 1/6.
  EXPECT_EQ(water().columnCount(), 61);
  EXPECT_FLOAT_EQ(water().columnX(0), -4);
  EXPECT_FLOAT_EQ(water().columnX(60), 6);
  EXPECT_FLOAT_EQ(water().surfaceAt(1), -1);
  Bounds b = water().bounds();
  // The object's y of -1 is the surface, not the middle; a depth of 3 puts the floor at -4.
  EXPECT_FLOAT_EQ(b.min().y, -4);
  EXPECT_FLOAT_EQ(b.max().x, 6);
}

TEST_F(WaterSurfaceTest, ASplashMovesTheSurfaceTheWayOfItsForceAndOnlyNearIt) {
  for (float force : {-0.3f, 0.3f}) {
    SCOPED_TRACE(force);
    // Loaded again for each force, so the second splash does not start from the first one's waves.
    loadPool();
    water().Splash(3, force);
    frames(6);
    float here = water().height(columnAt(3));
    EXPECT_GT(std::fabs(here), 0.02f);
    EXPECT_EQ(here > 0, force > 0) << "down for a body falling in, up for a push from below";
    EXPECT_FLOAT_EQ(water().height(columnAt(-3.5f)), 0) << "far away the water has not heard of it yet";
  }
}

TEST_F(WaterSurfaceTest, RipplesSpreadSidewaysAndDieDown) {
  loadPool();
  water().Splash(1, -0.15f);
  frames(30);
  EXPECT_LT(water().height(columnAt(3)), -0.05f) << "the dent reaches two units away in half a second";
  EXPECT_LT(water().height(columnAt(-1)), -0.05f) << "on both sides";
  frames(600);
  EXPECT_LT(water().disturbance(), 5e-3f);
  EXPECT_EQ(water().dropCount(), 0) << "the drops fell back in";
}

TEST_F(WaterSurfaceTest, AHardSplashThrowsDropsAndASoftOneDoesNot) {
  loadPool();
  water().Splash(1, -0.01f);
  // No frame runs before the count, so drops have to appear within the Splash call itself.
  EXPECT_EQ(water().dropCount(), 0);
  water().Splash(1, -0.15f);
  EXPECT_GT(water().dropCount(), 0);
}

TEST_F(WaterSurfaceTest, SplashesOutsideThePoolChangeNothing) {
  loadPool();
  // Each splash is one unit beyond an edge, at -4 and 6. The frames that follow would let a
  // wrongly accepted one show.
  water().Splash(-5, -1);
  water().Splash(7, -1);
  frames(10);
  EXPECT_FLOAT_EQ(water().disturbance(), 0);
}

TEST_F(WaterSurfaceTest, StandsStillWhileTimeIsStopped) {
  loadPool();
  water().Splash(1, -0.4f);
  frames(5);
  float dent = water().height(columnAt(1));
  engine().time().setTimeScale(0);
  frames(30);
  EXPECT_FLOAT_EQ(water().height(columnAt(1)), dent);
  engine().time().setTimeScale(1);
}

TEST_F(WaterSurfaceTest, ABuoyantPoolHoldsABallNearItsSurface) {
  const std::string ball = R"(, {"name": "Ball", "position": [1, 2, 0], "components": [{"type": "Body2D"},
      {"type": "CircleCollider2D", "radius": 0.4}]},
      {"name": "Bottom", "position": [1, -4.25, 0], "components": [{"type": "BoxCollider2D", "size": [12, 0.5]}]})";
  struct Case {
    const char* fields;
    float lowest, highest;
  };
  // Without buoyancy the ball sinks: the bottom's top face is at -4.25 + 0.25 = -4, and a radius
  // of 0.4 rests its centre at -3.6. With buoyancy it must settle around the surface at -1.
  for (Case c : {Case{"", -3.7f, -3.5f}, Case{R"(, "buoyancy": 1.6)", -1.8f, -0.4f}}) {
    SCOPED_TRACE(c.fields);
    loadPool(ball, c.fields);
    frames(600);
    float y = object("Ball").transform().position().y;
    EXPECT_GT(y, c.lowest);
    EXPECT_LT(y, c.highest);
  }
}

}  // namespace
}  // namespace rw
