/*
 * Adds 2D physics access to EngineTest: components are looked up by object path and returned as
 * references, and simulated time is given in seconds.
 */
#pragma once
// A headless engine with shortcuts to the physics components of a loaded scene.
#include <cmath>
#include <string>

#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/physics2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw::test {

class Physics2DTest : public EngineTest {
 protected:
  // Counts 60 frames to the second and rounds to the nearest whole frame: 0.05 s gives 3.
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }
  Body2D& body(const std::string& path) { return *must(object(path).getComponent<Body2D>(), path, "Body2D"); }
  SpringJoint2D& joint(const std::string& path) {
    return *must(object(path).getComponent<SpringJoint2D>(), path, "SpringJoint2D");
  }
  CircleCollider2D& circle(const std::string& path) {
    return *must(object(path).getComponent<CircleCollider2D>(), path, "CircleCollider2D");
  }
  Vec3 position(const std::string& path) { return object(path).transform().position(); }
  Physics2D& physics() { return engine().physics2d(); }

 private:
  // Turns a missing component into an exception naming the path and the type, so a mistake in a
  // test's scene fails with a message instead of dereferencing null.
  template <class T>
  static T* must(T* component, const std::string& path, const char* type) {
    if (!component) throw std::runtime_error(path + " has no " + type);
    return component;
  }
};

}  // namespace rw::test
