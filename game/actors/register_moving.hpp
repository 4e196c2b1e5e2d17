#pragma once

namespace rw::game {

// Registers the moving props and the winch wheel, each under its scene name: the conveyors
// (`movement`, `movement1`, `movement2`), `SLIDER`, the followers (`flowing`, `flowing1`),
// `joint`, `check`, `testing` and `test111`.
void registerMovingTypes();

}  // namespace rw::game
