#pragma once
// Scenes for the swipe cutter tests: a cutter object (the member under test, an audio source,
// a trail and a small trigger sphere) and whatever ropes and joint holders a test names.
#include <nlohmann/json.hpp>

#include <string>
#include <variant>
#include <vector>

#include "game/cutter/swipe_cutter.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/physics3d/collider3d.hpp"
#include "platform/render/trail.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::game::test {

using nlohmann::json;

inline constexpr float kTrailTime = 0.3f;

class CutterTest : public rw::test::GameTest {
 protected:
  // The cutter object; `fields` are the member's scene fields.
  static json cutterObject(const std::string& member, json fields, Vec3 at = {0, 5, -1.8f}) {
    fields["type"] = member;
    fields["cutSound"] = "audio/cut.wav";
    return {{"name", "Cutter"},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {fields,
              {{"type", "AudioSource"}},
              {{"type", "Trail"}, {"time", kTrailTime}},
              {{"type", "SphereCollider3D"}, {"radius", 0.1}, {"isTrigger", true}}}}};
  }
  // A joint holder with `joints` rope joints, each to its own anchor body.
  static std::vector<json> holderObjects(const std::string& name, int joints = 2) {
    json components = json::array({{{"type", "Body2D"}, {"kinematic", true}}});
    std::vector<json> out;
    for (int i = 0; i < joints; ++i) {
      std::string anchor = name + "Anchor" + std::to_string(i);
      components.push_back({{"type", "SpringJoint2D"}, {"connectedBody", anchor}});
      out.push_back({{"name", anchor}, {"components", {{{"type", "Body2D"}, {"kinematic", true}}}}});
    }
    out.insert(out.begin(), json{{"name", name}, {"components", components}});
    return out;
  }
  // A plain object tagged as a rope, with a capsule trigger.
  static json ropeObject(const std::string& name, const std::string& tag, Vec3 at = {20, 20, 0}) {
    return {{"name", name},
            {"tag", tag},
            {"position", {at.x, at.y, at.z}},
            {"components", {{{"type", "CapsuleCollider3D"}, {"radius", 0.3}, {"isTrigger", true}}}}};
  }
  void loadObjects(const json& objects, double halfHeight = 6) {
    json scene = {{"camera", {{"position", {0, 0, -10}}, {"halfHeight", halfHeight}}}, {"objects", objects}};
    load(scene.dump());
  }

  void play(const std::string& script) {
    auto parsed = parseInputScript(script);
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(parsed)) << std::get<InputScriptError>(parsed).message;
    engine().input().setScript(std::get<std::vector<InputEvent>>(parsed));
  }
  // Runs frames until `frame` (a script's frame number) has run.
  void runThrough(long long frame) {
    while (engine().frameIndex() <= frame) frames(1);
  }

  SwipeCutter& cutter() { return *object("Cutter").getComponent<SwipeCutter>(); }
  Trail& trail() { return *object("Cutter").getComponent<Trail>(); }
  AudioSource& audioSource() { return *object("Cutter").getComponent<AudioSource>(); }
  size_t joints(const std::string& holder) { return object(holder).getComponents<SpringJoint2D>().size(); }
  Collider3D& collider(const std::string& path) { return *object(path).getComponent<Collider3D>(); }
  size_t cutSoundsPlayed() {
    size_t n = 0;
    for (const PlayedClip& p : engine().audio().played()) n += p.clip == "audio/cut.wav";
    return n;
  }
};

}  // namespace rw::game::test
