#pragma once

namespace rw::game {

// Registers the camera followers, the rope images and the screen-fitting behaviours.
void registerActorTypes();

}  // namespace rw::game
