/*
 * Checks ray casts against the colliders of a small loaded scene, both along the camera's ray
 * through a screen point and with rays given directly. The camera tests go through one helper that
 * returns the name of the object hit and keeps the full hit for closer checks.
 */
#include <gtest/gtest.h>

#include "platform/physics3d/collider3d.hpp"
#include "platform/physics3d/physics3d.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

// Under the screen point of world (2, 1): a trigger sphere in front of a box; a capsule
// elsewhere. The camera looks along +z from z -10.
class Raycast3DTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Aside has its local z axis turned upright, so its capsule spans y -2 to 2 at x -3. Back's
    // near face is at z -1, behind Front.
    load(R"({"camera": {"position": [0, 0, -10], "halfHeight": 6}, "objects": [
      {"name": "Back", "position": [2, 1, 0], "components": [{"type": "BoxCollider3D", "size": [2, 2, 2]}]},
      {"name": "Front", "position": [2, 1, -1.8], "components": [{"type": "SphereCollider3D", "radius": 0.15, "isTrigger": true}]},
      {"name": "Aside", "position": [-3, 0, 0], "rotation": [90, 0, 0],
       "components": [{"type": "CapsuleCollider3D", "radius": 0.1, "height": 4, "direction": 2}]}]})");
  }
  // The object hit first by the camera ray through the screen point of a world point.
  std::string hitAt(Vec2 world, float maxDistance = std::numeric_limits<float>::infinity()) {
    Camera& camera = engine().camera();
    Ray3 ray = camera.screenRay(camera.worldToScreen(Vec3(world, 0)).xy());
    auto hit = engine().physics3d().raycast(ray.origin, ray.direction, maxDistance);
    if (!hit) return "";
    // Kept only on a hit; after a miss it still holds the earlier one.
    lastHit = *hit;
    return hit->collider->gameObject().name();
  }
  RaycastHit3D lastHit;
};

TEST_F(Raycast3DTest, CameraRayReturnsTheNearestLiveCollider) {
  EXPECT_EQ(hitAt({2, 1}), "Front") << "the trigger nearer the camera, though the box is bigger";
  EXPECT_NEAR(lastHit.distance, 10 - 1.8f - 0.15f, 1e-4f);
  EXPECT_NEAR(lastHit.point.z, -1.95f, 1e-4f);
  EXPECT_EQ(hitAt({2.5f, 1.5f}), "Back") << "beside the sphere";
  EXPECT_EQ(hitAt({-3, 1.9f}), "Aside");
  EXPECT_EQ(hitAt({-3, 2.2f}), "") << "past the capsule's tip";
  // The nearest surface is 8.05 away, beyond the limit of 5.
  EXPECT_EQ(hitAt({2, 1}, 5), "") << "nothing within the distance";

  // No frame runs between these changes and the casts, so switching a collider or its object off
  // or on must show at once.
  object("Front").getComponent<Collider3D>()->setEnabled(false);
  EXPECT_EQ(hitAt({2, 1}), "Back");
  object("Back").setActive(false);
  EXPECT_EQ(hitAt({2, 1}), "");
  object("Back").setActive(true);
  EXPECT_EQ(hitAt({2, 1}), "Back");
}

TEST_F(Raycast3DTest, RayFromInsideHitsAtItsOrigin) {
  // The start lies inside Back, which spans z -1 to 1. Front is also on the ray's way, but farther
  // than distance 0.
  auto hit = engine().physics3d().raycast({2, 1, 0.5f}, {0, 0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Back");
  EXPECT_EQ(hit->distance, 0);
  EXPECT_EQ(hit->point, Vec3(2, 1, 0.5f));
  EXPECT_FALSE(engine().physics3d().raycast({2, 1, -5}, {0, 0, 0})) << "no direction";
}

}  // namespace
}  // namespace rw
