#pragma once

namespace rw::game {

struct ConveyorProfile;
struct FollowerProfile;

// Registers the moving props and the winch wheel, each under its scene name: the conveyors
// (`movement`, `movement1`, `movement2`), `SLIDER`, the followers (`flowing`, `flowing1`),
// `joint`, `check`, `testing` and `test111`.
void registerMovingTypes();

// One member, checked against its family first: a row that does not fit throws BindError
// naming the member and what is wrong. The row must outlive the registry.
void registerConveyor(const ConveyorProfile& row);
void registerPlayerFollower(const FollowerProfile& row);

}  // namespace rw::game
