// The try-out scenes of the handles: their scripts lay every member's rope, cut it and lay it
// again, and the dump shows each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/content/level_play.hpp"

namespace rw {
namespace {

using nlohmann::json;

struct Rope {
  std::string holder;  // carries the rope joint
  std::string image;
};

class HandlesTryoutTest : public test::LevelPlayTest {
 protected:
  int jointsOn(const std::string& path) {
    json object = dumped(path);
    int n = 0;
    for (const json& c : object["components"]) n += c["type"] == "SpringJoint2D";
    return n;
  }
  // Every rope laid once (or cut) at this frame of the script.
  void expectAt(long long frame, const std::vector<Rope>& ropes, bool laid) {
    frames(static_cast<int>(frame - engine().frameIndex()));
    for (const Rope& r : ropes) {
      EXPECT_EQ(jointsOn(r.holder), laid ? 1 : 0) << r.holder << " at frame " << frame;
      EXPECT_EQ(dumped(r.image)["active"].get<bool>(), laid) << r.image << " at frame " << frame;
    }
  }
};

// Station by station: the joint holder of each member's rope (the peg, but DragNDrop1 ropes
// from the little one) and its rope image.
TEST_F(HandlesTryoutTest, EverySingleTargetHandleLaysCutsAndLaysAgain) {
  std::vector<Rope> ropes;
  for (const char* key : {"a2", "b2", "12", "11b", "4", "a3", "b3", "a4", "a5", "11c", "14a"})
    ropes.push_back({std::string("Peg_") + key, std::string("Rope_") + key});
  ropes.push_back({"Player_1", "Rope_1"});
  openLevel("handles_single", 0);
  long long last = play("scripts/handles_single.txt");
  expectAt(500, ropes, true);   // laid (DragNDrop11b's from the start)
  expectAt(850, ropes, false);  // each cut
  expectAt(last + 1, ropes, true);

  // The stiffened ropes hold their length rigidly.
  for (const char* peg : {"Peg_b2", "Peg_12", "Peg_a5"}) {
    json holder = dumped(peg);
    const json* joint = component(holder, "SpringJoint2D");
    ASSERT_NE(joint, nullptr) << peg;
    EXPECT_EQ((*joint)["frequency"], 0) << peg;
  }
}

TEST_F(HandlesTryoutTest, BothTaggedTargetHandlesLayCutAndLayAgain) {
  openLevel("handles_tagged", 0);
  long long last = play("scripts/handles_tagged.txt");
  // One release between the first two pegs ropes both.
  frames(160);
  EXPECT_EQ(jointsOn("PcPlayer"), 2);
  EXPECT_EQ(jointsOn("TcPeg"), 1);

  std::vector<Rope> targetControllers = {{"TcPeg", "TcRope"}};
  std::vector<std::string> lines = {"PcPegA/Line1", "PcPegB/Line2", "PcPegC/Line3"};
  auto expectPlayerRopes = [&](long long frame, bool laid) {
    expectAt(frame, targetControllers, laid);
    EXPECT_EQ(jointsOn("PcPlayer"), laid ? 3 : 0) << "at frame " << frame;
    for (const std::string& line : lines) EXPECT_EQ(dumped(line)["active"].get<bool>(), laid) << line;
  };
  expectPlayerRopes(300, true);
  expectPlayerRopes(420, false);
  expectPlayerRopes(last + 1, true);
}

}  // namespace
}  // namespace rw
