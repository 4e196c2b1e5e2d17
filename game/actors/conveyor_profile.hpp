#pragma once
// What tells one conveyor from another: a row per member (`movement`, `movement1`,
// `movement2`). All three carry their object along one axis at `speed` world units per second
// inside a window of that axis and, once past it, put it back at a start coordinate; the rows
// give the axis, the window, the wrap and what each member does besides.
#include <string_view>
#include <vector>

namespace rw::game {

enum class ConveyorAxis { X, Y };

struct ConveyorProfile {
  std::string_view name;
  ConveyorAxis axis = ConveyorAxis::X;
  // Moves while low < coordinate < high (both ends excluded).
  float low = -60;
  float high = 0;
  // Outside the window, a coordinate above wrapAbove is put back at wrapTo.
  float wrapAbove = 0;
  float wrapTo = 0;
  // `movement`: declares `stillcon` and `line`, and lets go of `stillcon`'s rope past releaseAt.
  bool releasesRope = false;
  float releaseAt = 0;
  // Writes the coordinate read at the start of the frame as a debug line every frame.
  bool logsCoordinate = false;
};

// The members, in the order they are registered.
const std::vector<ConveyorProfile>& conveyorProfiles();

}  // namespace rw::game
