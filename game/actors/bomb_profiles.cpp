/*
 * Builds the table once, on the first call, and returns the same rows by reference after that;
 * settings a row omits keep the defaults of BombProfile.
 */
#include "game/actors/bomb_profile.hpp"

namespace rw::game {

namespace {

std::vector<std::string_view> bombFields() {
  return {"explosion_delay", "explosion_rate", "explosion_maxsize", "explosion_speed", "current_radius", "bombeffect",
          "sound",           "platform",       "bomb1",             "explosion",       "explosion_radius"};
}

// bomb12 and bomb13 declare the unread `bombexp` first.
std::vector<std::string_view> withBombexp() {
  std::vector<std::string_view> out = bombFields();
  // Goes to the front because the list follows declared order: the 11 names of `bomb` become 12,
  // with "bombexp" first.
  out.insert(out.begin(), "bombexp");
  return out;
}

}  // namespace

const std::vector<BombProfile>& bombProfiles() {
  static const std::vector<BombProfile> rows = {
      {.name = "bomb", .fields = bombFields()},
      {.name = "bomb12", .fields = withBombexp(), .pause = PauseFlag::none},
      {.name = "bomb13", .fields = withBombexp(), .pause = PauseFlag::none, .tapTarget = "colider1"},
  };
  return rows;
}

}  // namespace rw::game
