#pragma once
// What a handle with target slots must do, told as a table per member: each slot's rope (who
// carries it, what it holds, its spring and where it is fastened), the log lines and the body
// handed over when it is laid, the stiffening a little later; and for the member, where the
// handle goes back to, its depth while dragging, its press log, the far end of its preview and
// what a release away from every target hands over. The behaviour tests
// (target_slots_test.cpp) run every member's table; the tables live with each family's tests.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/rope/handle_profile.hpp"
#include "tests/rope/handle_rig.hpp"

namespace rw::test {

struct SlotCase {
  std::string target;  // the rig's target object
  std::string holder, connected, released, image;
  float distance, dampingRatio, frequency;
  game::Fastening fastening;
  Vec2 point;  // the anchor or connected anchor
  std::vector<std::string> logs;  // written when the rope is laid, in order
  // The cutter comes back only after the handle is home and the body handed over.
  bool knifeLast;
  float stiffensAfter = 0;  // seconds; 0: the rope stays as laid
  float stiffDistance = 0;
};

struct MemberCase {
  std::string name;
  std::optional<Vec3> fixedReturn;  // else the return position is taken from `returnFrom`
  std::string returnFrom;
  float dragDepth;
  bool logsStretch;  // the squared maximum stretch at every press
  std::string previewEnd;
  std::vector<std::string> missReleases;  // the bodies a release away from every target hands over
  std::vector<SlotCase> slots;
};

inline void PrintTo(const MemberCase& m, std::ostream* os) { *os << m.name; }
inline std::string memberName(const ::testing::TestParamInfo<MemberCase>& row) { return row.param.name; }

// The tables, by family.
std::vector<MemberCase> twoTargetMembers();         // two_target_handles_test.cpp
std::vector<MemberCase> multiTargetMembers();       // multi_target_handles_test.cpp: seven or eight slots
std::vector<MemberCase> furtherMultiTargetMembers();  // multi_target_handles_test.cpp: their own first slots

}  // namespace rw::test
