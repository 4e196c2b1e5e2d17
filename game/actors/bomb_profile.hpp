#pragma once
// What tells one bomb from another: a row per member of the family (`bomb`, `bomb12`,
// `bomb13`). The mechanism (bomb.hpp) is the same for all; the rows say whether the button
// panel's pause holds the bomb, which tap target sets it off, and which fields it declares.
#include <string_view>
#include <vector>

namespace rw::game {

struct BombProfile {
  std::string_view name;
  // A press is ignored and the blast stands still while `Button.Value` is set.
  bool obeysPause = false;
  // The name of the 3D collider's object that sets the bomb off when tapped. Every bomb that
  // listens to the same name goes off together.
  std::string_view tapTarget;
  // Declares the extra (unread) `bombexp` before the shared fields.
  bool hasBombexp = false;
};

// The members, in the order they are registered.
const std::vector<BombProfile>& bombProfiles();

}  // namespace rw::game
