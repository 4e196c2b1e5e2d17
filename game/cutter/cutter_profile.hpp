#pragma once
// What tells one swipe cutter from another: a row per member of the family. The mechanism
// (swipe_cutter.hpp) is the same for all; the rows say which scene fields a member has, which
// pause flag it obeys, what it logs and which rope tags it answers to.
#include <string_view>
#include <vector>

#include "game/state/pause_flags.hpp"

namespace rw::game {

// The joint holders by field letter. Every member that names its holders declares them from
// pointB on in this order (pointM before pointL), so a letter is the same index in every row.
enum Holder : int { B, C, D, E, F, G, H, I, J, K, M, L, kHolders };
// Rope images: `line`k is index k - 1.
inline constexpr int kRopeImages = 12;

// One rope a member answers to. `line` indexes the rope images, `holders` the joint holders.
struct RopeCut {
  static constexpr int kTouchedRope = -1;  // hide the object of the touched collider itself
  static constexpr int kEveryHolder = -1;  // free every joint holder of `_points`, in list order

  std::string_view tag;
  int line = kTouchedRope;
  std::vector<int> holders;      // freed in this order
  bool logsMaxCutCount = false;  // writes maxCutCount to the debug log when cut
};

// Defaults are those of `RopeCutter`; a row says what differs.
struct CutterProfile {
  std::string_view name;
  std::vector<std::string_view> fields;  // scene fields in declared order
  PauseFlag pause = PauseFlag::button;
  bool honoursMute = true;               // false: the cut clip plays even with sound off
  std::string_view contactLine;          // debug line on every contact, before the press test
  bool hidesSwipeHint = false;           // every cut switches `swipehand` off first
  std::vector<RopeCut> ropes;            // compared in this order; the first match is cut
};

// The members, in the order they are registered.
const std::vector<CutterProfile>& cutterProfiles();

}  // namespace rw::game
