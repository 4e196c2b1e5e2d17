#pragma once
// What Audio asks of a sound output: SDL_mixer (mixer_backend.cpp) or the silent backend
// (silent_backend.cpp), which keeps the same channel bookkeeping without making a sound.
// Internal to platform/audio.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace rw {

class AudioClip;

// One clip playing on one channel. Empty when the play was refused (no free channel). A voice
// whose channel has since gone to another play no longer counts as playing.
struct Voice {
  int channel = -1;
  uint64_t serial = 0;
  explicit operator bool() const { return channel >= 0; }
};

class AudioBackend {
 public:
  static constexpr int kChannels = 32;
  virtual ~AudioBackend() = default;

  // Gets the clip's samples ready; returns "" or why the file cannot be played.
  virtual std::string load(const AudioClip& clip, const std::filesystem::path& file) = 0;
  // Starts the clip on a free channel, from its beginning; an empty Voice when none is free.
  virtual Voice play(const AudioClip& clip, bool loop, float volume) = 0;
  // Fades out over a few milliseconds (no click); a stale voice is left alone.
  virtual void stop(const Voice& voice) = 0;
  virtual bool isPlaying(const Voice& voice) const = 0;
  virtual void setVolume(const Voice& voice, float volume) = 0;
  virtual int playingCount() const = 0;
};

// Opens the sound device; nullptr (and the reason in `error`) when there is none.
std::unique_ptr<AudioBackend> openMixerBackend(std::string& error);
// `now` gives the seconds of real time that the silent channels play against.
std::unique_ptr<AudioBackend> makeSilentBackend(std::function<double()> now);

}  // namespace rw
