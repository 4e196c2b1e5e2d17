#pragma once

namespace rw::game {

// Registers the camera followers, the rope images, the screen-fitting behaviours, the player
// characters, the hazards, the water detector, the fuel pickups and the score keeper.
void registerActorTypes();

}  // namespace rw::game
