#pragma once
// The music of a scene. Every frame it enables its object's audio source while sound is on and
// disables it while sound is off; the source is authored to loop and to play when enabled, so a
// sound toggle anywhere reaches the music within a frame. Flag values other than 0 and 1 leave
// the source as it is.
#include "platform/audio/audio_source.hpp"
#include "platform/core/behaviour.hpp"

namespace rw::game {

class bgSound : public Behaviour {
 public:
  void start() override;
  void update() override;

 private:
  Ref<AudioSource> audio;
};

}  // namespace rw::game
