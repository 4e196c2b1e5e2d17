#pragma once
// Audio output on SDL_mixer, or a silent backend (headless runs, machines without a sound
// device) that keeps the same channels without making a sound. Either way every play is
// recorded with its frame, for --dump's "audio" list.
//
// Behaviours do not call this directly: they play through an AudioSource component and hold
// clips as AudioClipPtr fields.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"

namespace rw {

class Assets;
class Time;

struct PlayedClip {
  std::string clip;  // "audio/cut.wav"
  long long frame;
};

class Audio {
 public:
  static constexpr int kChannels = AudioBackend::kChannels;

  // device: open the sound device (44.1 kHz stereo). When that fails (no sound card, no driver)
  // one warning is logged and the silent backend is used; the game goes on. Plays are stamped
  // with `clock`'s frame; clips are looked up in `content`. Both outlive the Audio.
  Audio(bool device, const Time& clock, const Assets& content);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool silent() const { return silent_; }
  const std::vector<PlayedClip>& played() const { return played_; }

  // The clip for a content-relative name ("audio/cut.wav"): loaded on first use and cached by
  // name. nullptr when it cannot be used, with a sentence saying why in `whyNot` (if given):
  // an unsafe name, no such file in the content folder, not a WAV, or not decodable.
  AudioClipPtr clip(std::string_view name, std::string* whyNot = nullptr);

  // Starts a clip on a channel of its own and records the play. When all channels are busy the
  // play is skipped (the voice is empty) and logged once until a play succeeds again.
  Voice play(const AudioClip& clip, bool loop, float volume);
  // Fades the voice out over ~10 ms; the voice is emptied.
  void stop(Voice& voice);
  bool isPlaying(const Voice& voice) const;
  void setVolume(const Voice& voice, float volume);
  // Channels playing right now.
  int playingCount() const;

 private:
  const Time& clock_;
  const Assets& content_;
  std::unique_ptr<AudioBackend> backend_;
  bool silent_ = true;
  bool channelsFullLogged_ = false;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::vector<PlayedClip> played_;
};

}  // namespace rw
