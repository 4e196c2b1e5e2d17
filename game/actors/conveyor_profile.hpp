#pragma once
// What tells one conveyor from another: a row per member (`movement`, `movement1`,
// `movement2`). All three carry their object along one axis at `speed` world units per second
// inside a window of that axis and, once past it, put it back at a start coordinate; the rows
// list the fields each member declares and give the axis, the window, the wrap and what each
// member does besides.
#include <string_view>
#include <vector>

namespace rw::game {

enum class ConveyorAxis { X, Y };

// What a member does every frame besides carrying its object.
enum class ConveyorExtra {
  None,
  ReleaseRope,    // lets go of `stillcon`'s rope once past releaseAt (needs `stillcon`, `line`)
  LogCoordinate,  // writes the coordinate read at the start of the frame as a debug line
};

struct ConveyorProfile {
  std::string_view name;
  // Scene fields in declared order (register_moving.cpp knows them all).
  std::vector<std::string_view> fields;
  ConveyorAxis axis = ConveyorAxis::X;
  // Moves while low < coordinate < high (both ends excluded).
  float low = -60;
  float high = 0;
  // Outside the window, a coordinate above wrapAbove is put back at wrapTo.
  float wrapAbove = 0;
  float wrapTo = 0;
  ConveyorExtra extra = ConveyorExtra::None;
  float releaseAt = 0;  // ReleaseRope: the coordinate past which the rope goes
};

// The members, in the order they are registered.
const std::vector<ConveyorProfile>& conveyorProfiles();

}  // namespace rw::game
