#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/dump.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/scene/assets.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw {
namespace {

using nlohmann::json;

// Plays the recorded scripts of level 0 and checks the outcome the way outside tools do: in
// the end-state dump.
class Level0Test : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(engine().scenes().loadNow("level0"), "");
  }
  void play(const std::string& script) {
    auto file = engine().assets().resolve("scripts/" + script);
    ASSERT_TRUE(file) << script;
    auto parsed = loadInputScript(*file);
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(parsed));
    engine().input().setScript(std::get<std::vector<InputEvent>>(parsed));
  }
  json dumped(const std::string& path) {
    json dump = dumpState(engine());
    for (const json& o : dump["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no " << path << " in the dump";
    return json();
  }
  static const json* component(const json& object, const std::string& type) {
    for (const json& c : object["components"])
      if (c["type"] == type) return &c;
    return nullptr;
  }
};

TEST_F(Level0Test, LayingTheRopeHangsTheCrateFromThePeg) {
  play("level0_lay_rope.txt");
  frames(35);
  json handle = dumped("Handle");
  const json* preview = component(handle, "LineStrip");
  ASSERT_NE(preview, nullptr) << "the rope preview exists while dragging";
  EXPECT_TRUE((*preview)["visible"].get<bool>());

  frames(85);
  json crate = dumped("Crate");
  const json* joint = component(crate, "SpringJoint2D");
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ((*joint)["connectedBody"], "Peg");
  EXPECT_FLOAT_EQ((*joint)["distance"].get<float>(), 3);
  EXPECT_FALSE((*component(crate, "Body2D"))["kinematic"].get<bool>());
  handle = dumped("Handle");
  EXPECT_EQ(component(handle, "LineStrip"), nullptr) << "the preview is gone after release";
  EXPECT_TRUE(dumped("CrateRope")["active"].get<bool>());
  EXPECT_TRUE(dumped("SwipeHint")["active"].get<bool>());
  EXPECT_FALSE(dumped("DragHint")["active"].get<bool>());
}

TEST_F(Level0Test, SwipingAcrossTheRopeDropsTheCrate) {
  play("level0_cut_rope.txt");
  frames(239);
  float hanging = dumped("Crate")["position"][1].get<float>();
  EXPECT_GT(hanging, -1.5f) << "the crate hangs before the swipe";
  frames(160);
  json crate = dumped("Crate");
  EXPECT_EQ(component(crate, "SpringJoint2D"), nullptr);
  EXPECT_LT(crate["position"][1].get<float>(), -3.5f) << "it fell to the floor";
  EXPECT_FALSE(dumped("CrateRope")["active"].get<bool>());
  EXPECT_FALSE(dumped("SwipeHint")["active"].get<bool>());
  json sack = dumped("Sack");
  EXPECT_NE(component(sack, "SpringJoint2D"), nullptr) << "the swipe passed beside the sack's rope";
  json dump = dumpState(engine());
  ASSERT_EQ(dump["audio"].size(), 1u);
  EXPECT_EQ(dump["audio"][0]["clip"], "audio/cut.wav");
}

}  // namespace
}  // namespace rw
