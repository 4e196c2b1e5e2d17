/*
 * Checks how the 3D collider components turn their own fields and their object's transform into
 * world-space shapes, and how those fields load from scene JSON and dump back to it. The geometry
 * tests build objects in code and read the world shape straight after setting the fields. The
 * scene test goes through the loader instead, then looks at the dump, the collider count and the
 * error text for a bad value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/physics3d/box_collider3d.hpp"
#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/physics3d/physics3d.hpp"
#include "platform/physics3d/sphere_collider3d.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

using Axis = CapsuleCollider3D::Axis;

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class Colliders3DTest : public test::EngineTest {};

// The world segment joins the centres of the two end caps, so each end lies half the scaled height
// minus the world radius from the centre. With scale (2, 3, 1), radius 0.5 and height 4 along x,
// the radius is 0.5 * 3 = 1.5 and the ends are at 4 * 2 / 2 - 1.5 = 2.5. When the radius exceeds
// half the height, both ends fall on the centre.
TEST_F(Colliders3DTest, CapsuleIsPlacedByTheWorldTransformAndItsFields) {
  struct Case {
    const char* what;
    Vec3 parentPosition, parentEuler, parentScale;
    Vec3 scale;
    float radius, height;
    Axis direction;
    Vec3 center;
    Vec3 endA, endB;
    float worldRadius;
  } cases[] = {
      {"defaults at a position", {1, 2, 3}, {}, {1, 1, 1}, {1, 1, 1}, 0.5f, 2, Axis::Y, {}, {1, 1.5f, 3}, {1, 2.5f, 3}, 0.5f},
      {"height along the axis, radius by the larger scale across it", {}, {}, {1, 1, 1}, {2, 3, 1}, 0.5f, 4, Axis::X, {},
       {-2.5f, 0, 0}, {2.5f, 0, 0}, 1.5f},
      {"negative scale counts by its size", {}, {}, {1, 1, 1}, {-2, 1, 1}, 0.5f, 4, Axis::Y, {}, {0, -1, 0}, {0, 1, 0}, 1},
      {"z axis turned onto y", {}, {90, 0, 0}, {1, 1, 1}, {1, 1, 1}, 0.1f, 4, Axis::Z, {}, {0, 1.9f, 0}, {0, -1.9f, 0}, 0.1f},
      {"shorter than its width: a sphere", {}, {}, {1, 1, 1}, {1, 1, 1}, 1, 1.5f, Axis::Y, {}, {}, {}, 1},
      {"centre in local space, through a turned and scaled parent", {10, 0, 0}, {0, 0, 90}, {2, 2, 2}, {1, 1, 1}, 0.5f, 2,
       Axis::X, {1, 0, 0}, {10, 1, 0}, {10, 3, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = scene().createObject("Parent");
    parent->transform().setLocalPosition(c.parentPosition);
    parent->transform().setLocalRotation(Quat::fromEuler(c.parentEuler));
    parent->transform().setLocalScale(c.parentScale);
    GameObject* o = scene().createObject("Rope", &parent->transform());
    o->transform().setLocalScale(c.scale);
    auto* capsule = o->addComponent<CapsuleCollider3D>();
    capsule->radius = c.radius;
    capsule->height = c.height;
    capsule->direction = c.direction;
    capsule->center = c.center;
    // No frame has run since the fields were set, so the segment has to follow their current
    // values. End a is the one towards the negative local axis.
    CapsuleCollider3D::Segment s = capsule->worldSegment();
    expectNear(s.a, c.endA);
    expectNear(s.b, c.endB);
    EXPECT_NEAR(s.radius, c.worldRadius, 1e-5f);
    scene().destroy(parent);
    frames(1);
  }
}

TEST_F(Colliders3DTest, SphereAndBoxScaleWithTheirObject) {
  GameObject* o = scene().createObject("Thing");
  o->transform().setPosition({1, 2, 3});
  o->transform().setLocalScale({2, -3, 1});
  auto* sphere = o->addComponent<SphereCollider3D>();
  sphere->center = {1, 0, 0};
  auto* box = o->addComponent<BoxCollider3D>();
  box->size = {1, 2, 4};
  // The radius was never set, so this also pins the default: 0.5 * 3 = 1.5, with -3 counted by its
  // size.
  EXPECT_FLOAT_EQ(sphere->worldRadius(), 1.5f) << "the largest of the three scales";
  expectNear(sphere->worldCenter(), {3, 2, 3});
  expectNear(box->worldHalfExtents(), {1, 3, 2});
}

TEST_F(Colliders3DTest, SceneFieldsLoadAndDump) {
  load(R"({"objects": [{"name": "Rope", "components": [
    {"type": "CapsuleCollider3D", "radius": 0.25, "height": 5, "direction": "z", "center": [0, 1, 0], "isTrigger": true},
    {"type": "SphereCollider3D", "radius": 0.15},
    {"type": "BoxCollider3D", "size": [1, 2, 3], "enabled": false}]}]})");
  GameObject& rope = object("Rope");
  auto* capsule = rope.getComponent<CapsuleCollider3D>();
  EXPECT_EQ(capsule->direction, Axis::Z);
  nlohmann::json dump;
  capsule->dumpState(dump);
  // The whole object is compared, so a key added to the dump breaks this check. The direction was
  // loaded as "z" but is dumped as the number 2.
  EXPECT_EQ(dump, nlohmann::json::parse(R"({"isTrigger": true, "center": [0, 1, 0], "radius": 0.25, "height": 5,
                                            "direction": 2})"));
  dump = nlohmann::json::object();
  rope.getComponent<BoxCollider3D>()->dumpState(dump);
  EXPECT_EQ(dump["size"], nlohmann::json::parse("[1, 2, 3]"));
  EXPECT_EQ(engine().physics3d().colliderCount(), 2u) << "the switched-off box is not in the world";

  std::string error = engine().scenes().loadFromText(
      "bad", R"({"objects": [{"name": "R", "components": [{"type": "CapsuleCollider3D", "direction": 3}]}]})");
  // An axis number above 2 must fail the load with a message that names the field.
  EXPECT_NE(error.find("direction"), std::string::npos) << error;
}

}  // namespace
}  // namespace rw
