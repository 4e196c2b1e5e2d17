// The try-out scenes of the handles: their scripts lay every member's rope, cut it and lay it
// again, and the dump shows each step.
#include <gtest/gtest.h>

#include <map>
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

// The benches of the two/three-target and multi-target handles: each handle's first joint
// reference, sampled every few frames, goes empty, laid, empty (cut), laid; at the end its
// further ropes are in place too.
struct TryOutCase {
  const char* scene;
  std::map<std::string, int> laidAtEnd;  // handle object -> ropes in place when the script is done
};

void PrintTo(const TryOutCase& c, std::ostream* os) { *os << c.scene; }

class HandlesTryOut : public test::LevelPlayTest, public ::testing::WithParamInterface<TryOutCase> {};

TEST_P(HandlesTryOut, EveryHandleLaysItsRopeHasItCutAndLaysItAgain) {
  openLevel(GetParam().scene, 0);
  long long last = play(std::string("scripts/") + GetParam().scene + ".txt");
  std::map<std::string, std::vector<bool>> firstRope;  // handle -> the laid / empty changes
  json handles;
  for (long long frame = 0; frame <= last + 60; frame += 10) {
    frames(10);
    handles = json::object();
    json dump = dumpState(engine());
    for (const json& o : dump["objects"])
      for (const json& c : o["components"])
        if (c["type"].get<std::string>().starts_with("DragNDrop")) handles[o["path"].get<std::string>()] = c["fields"];
    for (auto& [path, fields] : handles.items()) {
      bool laid = !fields["springJoint1"].is_null();
      auto& changes = firstRope[path];
      if (changes.empty() || changes.back() != laid) changes.push_back(laid);
    }
  }

  ASSERT_EQ(firstRope.size(), GetParam().laidAtEnd.size());
  for (const auto& [path, laid] : GetParam().laidAtEnd) {
    SCOPED_TRACE(path);
    EXPECT_EQ(firstRope[path], (std::vector<bool>{false, true, false, true}));
    int ropes = 0;
    for (auto& [field, value] : handles[path].items()) ropes += field.starts_with("springJoint") && !value.is_null();
    EXPECT_EQ(ropes, laid);
  }
  json dump = dumpState(engine());
  int cuts = 0;
  for (const json& played : dump["audio"]) cuts += played["clip"] == "audio/cut.wav";
  EXPECT_EQ(cuts, static_cast<int>(GetParam().laidAtEnd.size()));
  EXPECT_EQ(dump["errors"], json::array());
}

INSTANTIATE_TEST_SUITE_P(
    Benches, HandlesTryOut,
    ::testing::Values(TryOutCase{"handles_two",
                                 {{"D2Handle", 2}, {"D3Handle", 2}, {"D3cHandle", 2}, {"D8Handle", 2},
                                  {"D8bHandle", 2}, {"D16Handle", 3}, {"D16aHandle", 3}}},
                      TryOutCase{"handles_multi",
                                 {{"D5Handle", 3}, {"D6Handle", 3}, {"D7Handle", 3}, {"D10Handle", 3},
                                  {"D10aHandle", 2}, {"D10bHandle", 3}, {"D11Handle", 3}, {"D14Handle", 3},
                                  {"D15Handle", 3}}}),
    [](const auto& row) { return std::string(row.param.scene); });

}  // namespace
}  // namespace rw
