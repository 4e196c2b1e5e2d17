#include "game/sound/sound_objects.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"

namespace rw::game {

const std::vector<SoundObjectProfile>& soundObjectProfiles() {
  static const std::vector<SoundObjectProfile> rows = {
      //  name           at once  log line        wait   plays after the wait
      {"Fuelsound",     true,    "",             1.0f,  false},
      {"slidersound",   true,    "destroysoun",  0.1f,  false},
      {"playersound",   false,   "",             0.3f,  true},
      // Plays nothing itself: its template's own content shows and sounds by itself.
      {"fueleffect",    false,   "",             1.0f,  false},
  };
  return rows;
}

void SoundObject::start() {
  if (profile_->playsAtOnce) playOwnSource();
  startTask(stopsound());
}

Task SoundObject::stopsound() {
  if (!profile_->logLine.empty()) log::debugLine(std::string(profile_->logLine));
  co_await waitSeconds(profile_->wait);
  if (profile_->playsAfterWait) {
    playOwnSource();
    const AudioSource* source = gameObject().getComponent<AudioSource>();
    if (!source->clip()) throw EmptyRefError("its audio source has no clip to take the wait from");
    co_await waitSeconds(source->clip()->length());
  }
  engine().destroy(&gameObject());
}

void SoundObject::playOwnSource() {
  AudioSource* source = gameObject().getComponent<AudioSource>();
  if (!source) throw SetupError("the object has no AudioSource to play");
  source->play();
}

}  // namespace rw::game
