#pragma once
// What tells one bomb from another: a row per member of the family (`bomb`, `bomb12`,
// `bomb13`). The mechanism (bomb.hpp) is the same for all; the rows list the fields each member
// declares and say whether the button panel's pause holds the bomb and which tap target sets it
// off. A row states only what differs from `bomb`.
#include <string_view>
#include <vector>

#include "game/state/pause_flags.hpp"

namespace rw::game {

struct BombProfile {
  std::string_view name;
  // Scene fields in declared order (register_gadgets.cpp knows them all).
  std::vector<std::string_view> fields;
  // While this flag is set a press is ignored and the blast stands still.
  PauseFlag pause = PauseFlag::button;
  // The name of the 3D collider's object that sets the bomb off when tapped. Every bomb that
  // listens to the same name goes off together.
  std::string_view tapTarget = "colider";
};

// The members, in the order they are registered.
const std::vector<BombProfile>& bombProfiles();

}  // namespace rw::game
