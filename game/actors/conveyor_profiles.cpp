#include "game/actors/conveyor_profile.hpp"

namespace rw::game {

const std::vector<ConveyorProfile>& conveyorProfiles() {
  using enum ConveyorAxis;
  static const std::vector<ConveyorProfile> rows = {
      {.name = "movement", .axis = X, .high = 25, .wrapAbove = 4, .wrapTo = -16, .releasesRope = true, .releaseAt = 4.5f},
      {.name = "movement1", .axis = Y, .high = 30, .wrapAbove = 30, .wrapTo = -11, .logsCoordinate = true},
      {.name = "movement2", .axis = X, .high = 30, .wrapAbove = 25, .wrapTo = -15.99f, .logsCoordinate = true},
  };
  return rows;
}

}  // namespace rw::game
