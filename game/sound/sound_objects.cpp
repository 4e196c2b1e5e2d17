/*
 * Plays a spawned object's sound and then destroys the object, as its profile row says. start()
 * plays at once if asked to, then hands over to the coroutine stopsound(), which waits, may play
 * late, and ends by removing its own object.
 */
#include "game/sound/sound_objects.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"

namespace rw::game {

const std::vector<SoundObjectProfile>& soundObjectProfiles() {
  // A playersound waits 0.3 seconds, plays, and stays for its clip's length; Fuelsound keeps the
  // defaults and goes after 1 second.
  static const std::vector<SoundObjectProfile> rows = {
      {.name = "Fuelsound"},
      {.name = "slidersound", .logLine = "destroysoun", .wait = 0.1f},
      {.name = "playersound", .play = SoundPlay::afterWait, .wait = 0.3f},
      {.name = "fueleffect", .play = SoundPlay::never},
  };
  return rows;
}

void SoundObject::start() {
  if (profile_->play == SoundPlay::atOnce) playOwnSource();
  startTask(stopsound());
}

Task SoundObject::stopsound() {
  if (!profile_->logLine.empty()) log::debugLine(std::string(profile_->logLine));
  co_await waitSeconds(profile_->wait);
  if (profile_->play == SoundPlay::afterWait) {
    playOwnSource();
    // Not null here, since playOwnSource() throws when the source is missing.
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
