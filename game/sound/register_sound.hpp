#pragma once

namespace rw::game {

// The music behaviour and the sound-object behaviours.
void registerSoundTypes();

}  // namespace rw::game
