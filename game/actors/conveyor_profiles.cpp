/*
 * Holds the conveyor rows in a table built on the first call and shared by reference afterwards.
 */
#include "game/actors/conveyor_profile.hpp"

namespace rw::game {

const std::vector<ConveyorProfile>& conveyorProfiles() {
  using enum ConveyorAxis;
  using enum ConveyorExtra;
  // Conveyor tests the window before wrapAbove, so `movement` keeps moving past 4 and wraps to -16
  // only from 25 on.
  static const std::vector<ConveyorProfile> rows = {
      {.name = "movement", .fields = {"speed", "stillcon", "line", "temp"}, .axis = X, .high = 25, .wrapAbove = 4,
       .wrapTo = -16, .extra = ReleaseRope, .releaseAt = 4.5f},
      {.name = "movement1", .fields = {"speed", "temp"}, .axis = Y, .high = 30, .wrapAbove = 30, .wrapTo = -11,
       .extra = LogCoordinate},
      {.name = "movement2", .fields = {"speed", "temp"}, .axis = X, .high = 30, .wrapAbove = 25, .wrapTo = -15.99f,
       .extra = LogCoordinate},
  };
  return rows;
}

}  // namespace rw::game
