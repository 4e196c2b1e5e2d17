#include "game/actors/bomb_profile.hpp"

namespace rw::game {

const std::vector<BombProfile>& bombProfiles() {
  static const std::vector<BombProfile> rows = {
      {.name = "bomb", .obeysPause = true, .tapTarget = "colider"},
      {.name = "bomb12", .obeysPause = false, .tapTarget = "colider", .hasBombexp = true},
      {.name = "bomb13", .obeysPause = false, .tapTarget = "colider1", .hasBombexp = true},
  };
  return rows;
}

}  // namespace rw::game
