/*
 * Builds the table of player variants once and hands out a reference to it. Each row starts from
 * the defaults in `PlayerProfile` and names just what differs, so changing a default there changes
 * the rows that leave it out.
 */
#include "game/actors/player_profile.hpp"

namespace rw::game {

namespace {

// The seven ropes of the members that hold several: images line2 .. line8, holders pointC .. pointI.
const std::vector<std::string_view> kRopeFields = {"line2",  "line3",  "line4",  "line5",  "line6",  "line7",  "line8",
                                                   "pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "pointI"};

// The list is taken by value, so the caller's base fields are extended without touching a shared
// list: 5 base names plus 14 rope names give 19.
std::vector<std::string_view> withRopes(std::vector<std::string_view> fields) {
  fields.insert(fields.end(), kRopeFields.begin(), kRopeFields.end());
  return fields;
}

std::vector<PlayerProfile> makeProfiles() {
  std::vector<PlayerProfile> out;
  out.push_back({
      .name = "PlayerAc",
      .fields = {"animb", "slider", "sound", "anim", "counttime"},
      .counttime = 3,
      .sound = FuelSound::afterTimerStarts,
  });
  // `counttime` stays 0 here, which has no effect while `animb` is true; the first pickup raises
  // it to 3.
  out.push_back({
      .name = "PlayerAc4",
      .fields = withRopes({"slider", "anim", "counttime", "animb", "sound"}),
      .sound = FuelSound::beforeTimerStarts,
      .dropsRopesOnDie = true,
  });
  // With `runsTimer` false the frame update returns at once, so neither `animb` nor a sound field
  // is needed in this row.
  out.push_back({
      .name = "PlayerAc5",
      .fields = {"slider", "anim", "counttime"},
      .runsTimer = false,
      .fuel = FuelContact::stepTimer,
      .sound = FuelSound::none,
  });
  out.push_back({
      .name = "PlayerAc6",
      .fields = withRopes({"slider", "anim", "counttime", "animb", "sound"}),
      .logsTimer = true,
      .sound = FuelSound::beforeTimerStarts,
      .dropsRopesOnDie = true,
  });
  return out;
}

}  // namespace

const std::vector<PlayerProfile>& playerProfiles() {
  // The static keeps the rows at fixed addresses, which matters because `PlayerContacts` stores a
  // pointer to its row.
  static const std::vector<PlayerProfile> rows = makeProfiles();
  return rows;
}

}  // namespace rw::game
