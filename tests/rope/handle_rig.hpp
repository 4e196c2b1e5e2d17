#pragma once
// A small rig for any member of the handle family with target slots: the handle resting on
// its anchor, a kinematic body for every `point` field, a target collider for every `target`
// field (in a row, 2 units apart, out of each other's reach), a rope image for every `line`
// field, and the cutter, reference, drag1 and preview-end objects. Every scene field of the
// member is wired to the object of the same name, capitalised (pointC is "PointC", target1 is
// "Target1"). pointA and pointB drift slowly, so a return position taken at the release can be
// told from one taken at the press.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/rope/drag_handle.hpp"
#include "game/rope/handle_fields.hpp"
#include "game/rope/handle_profiles.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/render/line_strip.hpp"
#include "tests/rope/handle_test.hpp"

namespace rw::test {

inline std::string capitalised(std::string_view field) {
  std::string name(field);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

class HandleRigTest : public HandleTest {
 protected:
  using json = nlohmann::json;
  static constexpr Vec2 kAnchor{0, -1};
  static constexpr Vec2 kFar{6, -4};  // nowhere near any target
  static constexpr Vec2 kDrift{0.6f, 0};

  static Vec2 targetAt(int index) { return {-8.0f + 2.0f * static_cast<float>(index), 4}; }

  static std::string rigFor(std::string_view member) {
    const game::HandleProfile* profile = game::findHandleProfile(member);
    if (!profile) throw std::runtime_error("no handle member " + std::string(member));
    json handleFields = {{"type", std::string(member)}, {"maxStretch", 20}};
    json objects = {sceneObject("Anchor", kAnchor, {{{"type", "Body2D"}, {"kinematic", true}}})};
    int point = 0;
    for (std::string_view field : profile->fields) {
      auto role = game::fieldRole(field);
      if (!role || !role->sceneSet() || field == "maxStretch" || field == "ropemat") continue;
      std::string name = capitalised(field);
      handleFields[std::string(field)] = name;
      using Kind = game::FieldRole::Kind;
      if (role->kind == Kind::target) {
        objects.push_back(sceneObject(name, targetAt(role->index),
                                 {{{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}}}));
      } else if (field.starts_with("point")) {
        Vec2 velocity = field == "pointA" || field == "pointB" ? kDrift : Vec2{};
        Vec2 at = field == "pointB" ? Vec2{-3, -3} : Vec2{-9.0f + 1.5f * static_cast<float>(point++), 1};
        objects.push_back(sceneObject(name, at,
                                 {{{"type", "Body2D"}, {"kinematic", true}, {"velocity", {velocity.x, velocity.y}}}}));
      } else {
        bool startsOn = field == "knife" || field == "drag2";
        objects.push_back(sceneObject(name, field == "drag2" ? Vec2{5, 5} : Vec2{0, 0}, json::array(), startsOn));
      }
    }
    json handle = sceneObject("Handle", kAnchor,
                         {{{"type", "Body2D"}, {"kinematic", true}},
                          {{"type", "SpringJoint2D"}, {"connectedBody", "Anchor"}},
                          {{"type", "CircleCollider2D"}, {"radius", 0.5}},
                          handleFields});
    handle["position"][2] = -3;
    objects.push_back(handle);
    return json{{"scene", "test"}, {"camera", {{"position", {0, 0, -10}}, {"halfHeight", 8}}}, {"objects", objects}}
        .dump();
  }

  void loadRig(std::string_view member) {
    load(rigFor(member));
    frames(1);
  }

  game::DragHandle& handle() { return *object("Handle").getComponent<game::DragHandle>(); }
  Body2D& body(const std::string& path) { return *object(path).getComponent<Body2D>(); }
  LineStrip* preview() { return object("Handle").getComponent<LineStrip>(); }
  // Drags the handle to `at` and lets go there; returns the debug lines of the release frame.
  std::vector<std::string> releaseAt(Vec2 at) {
    dragTo(at);
    size_t before = log::debugLines().size();
    release(at);
    return {log::debugLines().begin() + static_cast<long>(before), log::debugLines().end()};
  }

  Vec2 targetOf(const std::string& target) { return object(target).transform().position().xy(); }

  // What the swipe cutter does to a rope: its image off, its joint gone at the end of the frame.
  void cut(SpringJoint2D* joint, const std::string& image) {
    joint->gameObject().removeComponent(joint);
    object(image).setActive(false);
    frames(1);
  }
};

}  // namespace rw::test
