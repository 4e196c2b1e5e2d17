/*
 * Keeps one voice per source and ties it to the source's live state: onLive() and onDetach()
 * record whether it is live, and play() refuses when it is not. Sound goes through the Audio
 * service; in a scene without one the source stays quiet. The clip field reader for scene files
 * uses the same service to load clips.
 */
#include "platform/audio/audio_source.hpp"

#include <nlohmann/json.hpp>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip_field.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace rw {


void AudioSource::setClip(AudioClipPtr clip) {
  if (clip != clip_) stop();
  clip_ = std::move(clip);
}

void AudioSource::play() {
  if (!clip_ || !live_) {
    log::warn("object '" + gameObject().path() + "': AudioSource: play() " +
              (clip_ ? "while switched off" : "without a clip") + " plays nothing");
    return;
  }
  Audio* a = services().find<Audio>();
  if (!a) return;
  // Must come before the assignment below: overwriting `voice_` would lose the source's handle to
  // the old sound, and a looping one would play on.
  a->stop(voice_);
  voice_ = a->play(*clip_, loop_, volume_);
}

void AudioSource::stop() {
  if (Audio* a = services().find<Audio>()) a->stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  Audio* a = services().find<Audio>();
  return a && a->isPlaying(voice_);
}

void AudioSource::setVolume(float volume) {
  volume_ = clamp01(volume);
  if (Audio* a = services().find<Audio>()) a->setVolume(voice_, volume_);
}

// The registered "volume" field is the bare member, so a loaded value bypasses setVolume() and is
// clamped here.
void AudioSource::onAttach() { volume_ = clamp01(volume_); }

void AudioSource::onLive(bool live) {
  // Set before play() runs, which refuses while `live_` is false.
  live_ = live;
  if (!live) stop();
  else if (playOnEnable_ && clip_) play();
}

void AudioSource::onDetach() {
  live_ = false;
  stop();
}

void AudioSource::dumpState(nlohmann::json& out) const {
  out["clip"] = clip_ ? nlohmann::json(clip_->name()) : nlohmann::json();
  out["playing"] = isPlaying();
  out["loop"] = loop_;
  out["volume"] = volume_;
}

void readAudioClipField(AudioClipPtr& clip, const nlohmann::json& value, LoadContext& ctx) {
  if (value.is_null()) {
    clip.reset();
    return;
  }
  if (!value.is_string()) codec::fail("an audio clip name like \"audio/cut.wav\"", value);
  std::string why;
  clip = ctx.services().get<Audio>().clip(value.get<std::string>(), &why);
  if (!clip) throw FieldError{why};
}

}  // namespace rw
