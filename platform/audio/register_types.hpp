#pragma once

namespace rw {

// Registers the audio component types (AudioSource) with the type registry. The engine calls it once, at start-up.
void registerAudioTypes();

}  // namespace rw
