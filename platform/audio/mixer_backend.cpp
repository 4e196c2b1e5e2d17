#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"

namespace rw {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr float kFadeOutSeconds = 0.010f;
constexpr float kFadeInSeconds = 0.005f;
// A first sample louder than this (of 32767) would click if started at full volume.
constexpr int kLoudStart = 512;

int mixVolume(float volume) {
  float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// A gain that moves sample by sample toward its target. SDL_mixer's own fades change the
// volume once per device buffer (~23 ms here), so a short fade would end in a step, which is
// the very click it is meant to avoid. The main thread sets the target; the audio thread
// owns the gain.
struct Ramp {
  std::atomic<float> target{1};
  float gain = 1;
  float rise = 1, fall = 1;  // per sample frame
  int channels = 2;
};

void SDLCALL applyRamp(int, void* stream, int len, void* arg) {
  auto& r = *static_cast<Ramp*>(arg);
  const float target = r.target.load(std::memory_order_relaxed);
  if (r.gain == target && target == 1) return;
  auto* s = static_cast<Sint16*>(stream);
  const int frames = len / static_cast<int>(sizeof(Sint16)) / r.channels;
  for (int f = 0; f < frames; ++f) {
    if (r.gain < target) r.gain = std::min(target, r.gain + r.rise);
    else if (r.gain > target) r.gain = std::max(target, r.gain - r.fall);
    for (int c = 0; c < r.channels; ++c, ++s) *s = static_cast<Sint16>(*s * r.gain);
  }
}

class MixerBackend final : public AudioBackend {
 public:
  MixerBackend() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    rate_ = rate > 0 ? rate : kRate;
    deviceChannels_ = channels;
    canRamp_ = format == AUDIO_S16SYS && channels > 0;
  }

  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [clip, loaded] : chunks_) Mix_FreeChunk(loaded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // The whole clip is decoded into memory at load, so even the ~30 s music loop plays from a
  // ready buffer and wraps round without a gap.
  std::string load(const AudioClip& clip, const std::filesystem::path& file) override {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) return std::string("cannot be decoded: ") + Mix_GetError();
    if (auto old = chunks_.find(&clip); old != chunks_.end()) Mix_FreeChunk(old->second.chunk);
    chunks_[&clip] = {chunk, startsLoud(*chunk)};
    return "";
  }

  Voice play(const AudioClip& clip, bool loop, float volume) override {
    auto it = chunks_.find(&clip);
    if (it == chunks_.end()) return {};
    // We pick the channel ourselves so that its volume and ramp are set before a sample of it
    // is mixed.
    int c = freeChannel();
    if (c < 0) return {};
    Mix_Volume(c, mixVolume(volume));
    if (canRamp_) {
      // Unregistering takes the audio lock, so the audio thread is out of this ramp until the
      // registration below hands it back.
      Mix_UnregisterAllEffects(c);
      Ramp& r = ramps_[c];
      r.gain = it->second.startsLoud ? 0.0f : 1.0f;
      r.rise = 1.0f / (rate_ * kFadeInSeconds);
      r.fall = 1.0f / (rate_ * kFadeOutSeconds);
      r.channels = deviceChannels_;
      r.target.store(1);
      Mix_RegisterEffect(c, applyRamp, nullptr, &r);
    }
    if (Mix_PlayChannel(c, it->second.chunk, loop ? -1 : 0) < 0) return {};
    channels_[c] = {++serial_, false};
    return {c, channels_[c].serial};
  }

  void stop(const Voice& v) override {
    if (!owns(v)) return;
    channels_[v.channel].stopped = true;
    if (!canRamp_) {
      Mix_FadeOutChannel(v.channel, static_cast<int>(kFadeOutSeconds * 1000));
      return;
    }
    ramps_[v.channel].target.store(0);
    // The channel must live until the buffer that holds the ramp has been mixed; the device may
    // be up to two buffers ahead. After the ramp it only plays silence.
    int bufferMs = kBufferFrames * 1000 / rate_;
    Mix_ExpireChannel(v.channel, static_cast<int>(kFadeOutSeconds * 1000) + 2 * bufferMs + 5);
  }

  bool isPlaying(const Voice& v) const override { return owns(v) && Mix_Playing(v.channel) != 0; }

  void setVolume(const Voice& v, float volume) override {
    if (owns(v)) Mix_Volume(v.channel, mixVolume(volume));
  }

  int playingCount() const override {
    int n = 0;
    for (int c = 0; c < kChannels; ++c) n += (!channels_[c].stopped && Mix_Playing(c)) ? 1 : 0;
    return n;
  }

 private:
  struct Loaded {
    Mix_Chunk* chunk = nullptr;
    bool startsLoud = false;
  };
  struct Channel {
    uint64_t serial = 0;
    bool stopped = true;
  };

  // Only this thread starts channels, so a channel seen idle here stays idle until we use it.
  // A channel still fading out counts as busy.
  static int freeChannel() {
    for (int c = 0; c < kChannels; ++c)
      if (!Mix_Playing(c)) return c;
    return -1;
  }

  bool owns(const Voice& v) const {
    return v.channel >= 0 && v.channel < kChannels && channels_[v.channel].serial == v.serial &&
           !channels_[v.channel].stopped;
  }

  bool startsLoud(const Mix_Chunk& chunk) const {
    if (!canRamp_) return false;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
    size_t count = std::min<size_t>(chunk.alen / sizeof(Sint16), static_cast<size_t>(deviceChannels_));
    for (size_t i = 0; i < count; ++i)
      if (std::abs(samples[i]) > kLoudStart) return true;
    return false;
  }

  int rate_ = kRate;
  int deviceChannels_ = 2;
  bool canRamp_ = false;
  std::unordered_map<const AudioClip*, Loaded> chunks_;
  std::array<Channel, kChannels> channels_{};
  std::array<Ramp, kChannels> ramps_{};
  uint64_t serial_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(AudioBackend::kChannels);
  return std::make_unique<MixerBackend>();
}

}  // namespace rw
