/*
 * Checks a component that stretches a rope between two named objects: it adds a line strip and a
 * capsule collider to its own object and lays both between the ends as they move. The accessors
 * dereference what they find, so the tests run a frame after loading and check that both parts
 * exist before reading them. Each move of an end is likewise followed by a frame before the result
 * is read.
 */
#include <gtest/gtest.h>

#include "game/actors/rope_image.hpp"
#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/render/line_strip.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game {
namespace {

class RopeImageTest : public test::GameTest {
 protected:
  void loadRope(const char* type) {
    load(std::string(R"({"objects": [
      {"name": "EndA", "position": [0, 0, 0]},
      {"name": "EndB", "position": [4, 0, 0]},
      {"name": "Rope", "components": [{"type": ")") + type + R"(", "gameObject1": "EndA", "gameObject2": "EndB"}]}]})");
  }
  LineStrip& line() { return *object("Rope").getComponent<LineStrip>(); }
  CapsuleCollider3D& capsule() { return *object("Rope").getComponent<CapsuleCollider3D>(); }
  // The rope's own z axis in world space. The capsule lies along z, so this is the direction the
  // collider points.
  Vec3 localZ() { return object("Rope").transform().rotation().rotate({0, 0, 1}); }
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(RopeImageTest, AddsItsLineAndCapsuleAndLiesAlongTheRope) {
  for (const char* type : {"Line", "Line2"}) {
    SCOPED_TRACE(type);
    loadRope(type);
    frames(1);
    ASSERT_NE(object("Rope").getComponent<LineStrip>(), nullptr);
    ASSERT_NE(object("Rope").getComponent<CapsuleCollider3D>(), nullptr);
    EXPECT_EQ(object("Rope").getComponent<RopeImage>()->line, &line());
    EXPECT_FLOAT_EQ(line().startWidth, 0.2f);
    EXPECT_FLOAT_EQ(line().endWidth, 0.2f);
    EXPECT_EQ(line().sortingLayerName(), "Foreground");
    EXPECT_EQ(line().sortingOrder, 1);
    EXPECT_FLOAT_EQ(capsule().radius, 0.3f);
    EXPECT_EQ(capsule().direction, CapsuleCollider3D::Axis::Z);
    EXPECT_TRUE(capsule().isTrigger);

    ASSERT_EQ(line().positionCount(), 2);
    expectNear(line().position(0), {0, 0, 0});
    expectNear(line().position(1), {4, 0, 0});
    expectNear(object("Rope").transform().position(), {2, 0, 0});
    // From EndB at x 4 back to EndA at x 0, hence minus x.
    expectNear(localZ(), {-1, 0, 0});  // toward end 1
    EXPECT_FLOAT_EQ(capsule().height, 4);

    // A vertical rope too: the capsule's segment runs between the two ends.
    object("EndB").transform().setPosition({0, 3, 0});
    frames(1);
    expectNear(object("Rope").transform().position(), {0, 1.5f, 0});
    expectNear(localZ(), {0, -1, 0});
    EXPECT_FLOAT_EQ(capsule().height, 3);
    CapsuleCollider3D::Segment s = capsule().worldSegment();
    EXPECT_NEAR(s.a.x, 0, 1e-4);
    EXPECT_NEAR(s.b.x, 0, 1e-4);
    // The capsule is 3 high around y 1.5 with radius 0.3, so its inner segment runs from 0.3 to
    // 2.7 and the round caps cover the rest. Min and max leave the order of the two points open.
    EXPECT_NEAR(std::min(s.a.y, s.b.y), 0.3f, 1e-4) << "caps reach the ends";
    EXPECT_NEAR(std::max(s.a.y, s.b.y), 2.7f, 1e-4);
  }
}

TEST_F(RopeImageTest, FollowsItsEndsAndKeepsItsLastDrawingWhenAnEndIsDestroyed) {
  loadRope("Line");
  frames(1);
  object("EndB").transform().setPosition({3, 4, 0});
  frames(1);
  expectNear(line().position(1), {3, 4, 0});
  expectNear(object("Rope").transform().position(), {1.5f, 2, 0});
  // Ends at (0, 0) and (3, 4) are 5 apart, with the middle at (1.5, 2).
  EXPECT_FLOAT_EQ(capsule().height, 5);

  engine().destroy(&object("EndA"));
  frames(1);
  // The remaining end moves far away, so a rope that still followed it would show in every check
  // below.
  object("EndB").transform().setPosition({-6, -6, 0});
  frames(3);
  expectNear(line().position(0), {0, 0, 0});
  expectNear(line().position(1), {3, 4, 0});
  expectNear(object("Rope").transform().position(), {1.5f, 2, 0});
  EXPECT_FLOAT_EQ(capsule().height, 5);
  EXPECT_TRUE(capsule().isActiveAndEnabled()) << "the collider stays";
}

}  // namespace
}  // namespace rw::game
