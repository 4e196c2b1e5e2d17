#pragma once

namespace rw {

// Registers the animation component types (Animator) with the type registry. The engine calls it once, at start-up.
void registerAnimTypes();

}  // namespace rw
