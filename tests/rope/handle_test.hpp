#pragma once
// What every drag handle test does: build a small scene, press a handle, drag it and let go
// through the engine's input, one event per frame, and look at what came of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/cli/dump.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::test {

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

inline nlohmann::json sceneObject(const std::string& name, Vec2 at, nlohmann::json components = nlohmann::json::array(),
                                  bool active = true) {
  return {{"name", name}, {"position", {at.x, at.y, 0}}, {"active", active}, {"components", components}};
}

inline bool logged(const std::string& line) {
  const auto& lines = log::debugLines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Positions that went through the camera (the pointer) are only near.
inline void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class HandleTest : public GameTest {
 protected:
  // The object the pointer presses: "Handle" unless a test says otherwise.
  std::string handlePath = "Handle";

  Vec3 handleAt() { return object(handlePath).transform().position(); }
  bool on(const std::string& path) { return object(path).activeSelf(); }
  std::vector<SpringJoint2D*> joints(const std::string& path) { return object(path).getComponents<SpringJoint2D>(); }

  // One input event in the next frame, then that frame.
  void input(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.frame = engine().frameIndex();
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    engine().input().setScript({e});
    frames(1);
  }
  void press() { input(InputEvent::Kind::WorldDown, handleAt().xy()); }
  void moveTo(Vec2 at) { input(InputEvent::Kind::WorldMove, at); }
  void release(Vec2 at) { input(InputEvent::Kind::WorldUp, at); }
  void dragTo(Vec2 at) {
    press();
    moveTo(at);
    moveTo(at);
  }
  void dragAndRelease(Vec2 at) {
    dragTo(at);
    release(at);
  }

  nlohmann::json dumpedFields(const std::string& path, const std::string& type) {
    nlohmann::json dump = dumpState(engine());
    for (const nlohmann::json& o : dump["objects"])
      if (o["path"] == path)
        for (const nlohmann::json& c : o["components"])
          if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type << " on " << path << " in the dump";
    return {};
  }
};

}  // namespace rw::test
