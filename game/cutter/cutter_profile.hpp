#pragma once
// What tells one swipe cutter from another: a row per member of the family. The mechanism
// (swipe_cutter.hpp) is the same for all; the rows say which scene fields a member has, which
// pause flag it obeys, what it logs and which rope tags it answers to.
#include <string_view>
#include <vector>

namespace rw::game {

enum class CutterPause {
  None,            // follows the pointer and cuts whatever the pause flags say
  InLevelControls, // UIController.Value
  ButtonPanel,     // Button.Value
};

// One rope a member answers to. `line` and `holders` index the member's rope images and joint
// holders in their declared order.
struct RopeCut {
  static constexpr int kTouchedRope = -1;  // hide the object of the touched collider itself
  static constexpr int kEveryHolder = -1;  // free every joint holder, in list order

  std::string_view tag;
  int line = kTouchedRope;
  std::vector<int> holders;     // freed in this order
  bool logsMaxCutCount = false; // writes maxCutCount to the debug log when cut
};

struct CutterProfile {
  std::string_view name;
  CutterPause pause = CutterPause::ButtonPanel;
  bool honoursMute = true;                 // false: the cut clip plays even with sound off
  std::string_view contactLine;            // debug line on every contact, before the press test
  // Scene fields. A member either names each rope image and holder (line1, pointB ...) or
  // takes them as lists (_lines, _points).
  std::vector<std::string_view> lineFields;
  std::vector<std::string_view> holderFields;
  bool listFields = false;
  bool hasSwipehand = false;               // a swipe hint switched off by any cut
  bool keepsCutFlags = true;               // has the fields cut and lastCutTime
  std::vector<RopeCut> ropes;              // compared in this order; the first match is cut
};

// The members, in the order they are registered.
const std::vector<CutterProfile>& cutterProfiles();

}  // namespace rw::game
