#pragma once
// What tells one player character from another: a row per member of the family (`PlayerAc`,
// `PlayerAc4`, `PlayerAc5`, `PlayerAc6`). The mechanism (player_contacts.hpp) is the same for
// all; the rows say which scene fields a member has, how its happy timer runs, what a fuel
// contact does to it, and whether a deadly object makes it let go of its ropes.
#include <string_view>
#include <vector>

namespace rw::game {

enum class FuelContact {
  raiseTimer,  // the timer goes to 3, "happy" on, the timer starts running
  stepTimer,   // the timer loses this frame's time and is logged, "happy" on; it never runs
};

// Where the fuel contact spawns its sound object, if it does.
enum class FuelSound {
  none,
  afterTimerStarts,   // after the idle flag is cleared
  beforeTimerStarts,  // before it
};

struct PlayerProfile {
  std::string_view name;
  // Scene fields in declared order: "animb", "slider", "sound", "anim", "counttime", and for
  // the rope-holding members "line2" .. "line8" and "pointC" .. "pointI".
  std::vector<std::string_view> fields;
  float counttime = 0;             // as constructed
  bool runsTimer = true;           // the every-frame step counts the happy timer down
  bool logsTimer = false;          // and writes it to the debug log every frame while it runs
  FuelContact fuel = FuelContact::raiseTimer;
  FuelSound sound = FuelSound::beforeTimerStarts;
  bool dropsRopesOnDie = false;    // a "Die" contact lets go of all seven ropes
};

// The members, in the order they are registered.
const std::vector<PlayerProfile>& playerProfiles();

}  // namespace rw::game
