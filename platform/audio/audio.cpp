/*
 * Plays clips through one backend chosen at construction, the mixer or the silent one, so the
 * other methods need not ask which it is. clip() turns a name into a cached clip that the backend
 * has loaded; play() starts one and hands out a Voice, which the later calls use to reach that
 * sound. Empty voices are filtered out here before they reach the backend.
 */
#include "platform/audio/audio.hpp"

#include "platform/app/assets.hpp"
#include "platform/audio/wav_header.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace rw {

Audio::Audio(bool device, const Time& clock, const Assets& content) : clock_(clock), content_(content) {
  if (device) {
    std::string why;
    backend_ = openMixerBackend(why);
    if (!backend_) log::warn("no sound device (" + why + "): playing silent");
  }
  // Read before the fallback below fills `backend_`, after which the pointer could no longer tell
  // the two cases apart.
  silent_ = backend_ == nullptr;
  // The silent channels run on the engine's real (unscaled) time: in a headless run that is the
  // fixed frame time, so a run's dump is the same every time.
  if (silent_) backend_ = makeSilentBackend([this] { return clock_.unscaledTime(); });
}

Audio::~Audio() = default;

AudioClipPtr Audio::clip(std::string_view name, std::string* whyNot) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto refuse = [&](const std::string& why) -> AudioClipPtr {
    if (whyNot) *whyNot = why;
    return nullptr;
  };
  std::string quoted = "audio clip '" + std::string(name) + "'";
  if (!isSafeRelativeName(name))
    return refuse(quoted + ": name a file inside the content folder, like \"audio/cut.wav\"");
  auto file = content_.resolve(name);
  if (!file) return refuse(quoted + ": no such file in the content folder " + content_.root().string());
  std::string reason;
  auto header = readWavHeader(*file, &reason);
  if (!header) return refuse(quoted + " " + reason + " (clips must be WAV files)");
  auto made = std::make_shared<AudioClip>(std::string(name), header->seconds());
  // The clip enters the cache only after the backend has loaded it, so a failed name is tried
  // afresh on the next request. The cache also keeps the clip alive, which the mixer needs because
  // it finds samples by the clip's address.
  if (std::string err = backend_->load(*made, *file); !err.empty()) return refuse(quoted + " " + err);
  clips_.emplace(std::string(name), made);
  return made;
}

Voice Audio::play(const AudioClip& clip, bool loop, float volume) {
  // Recorded before the outcome is known, so a play skipped for want of a channel is listed too.
  played_.push_back({clip.name(), clock_.frameCount()});
  Voice v = backend_->play(clip, loop, volume);
  if (!v && !channelsFullLogged_)
    log::warn("all " + std::to_string(kChannels) + " sound channels are busy: '" + clip.name() +
              "' and further sounds are skipped until one is free");
  // A success clears the flag, so each new spell of full channels warns once.
  channelsFullLogged_ = !v;
  return v;
}

void Audio::stop(Voice& voice) {
  if (voice) backend_->stop(voice);
  voice = {};
}

bool Audio::isPlaying(const Voice& voice) const { return voice && backend_->isPlaying(voice); }

void Audio::setVolume(const Voice& voice, float volume) {
  if (voice) backend_->setVolume(voice, volume);
}

int Audio::playingCount() const { return backend_->playingCount(); }

}  // namespace rw
