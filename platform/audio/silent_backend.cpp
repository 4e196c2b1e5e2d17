#include <array>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"

namespace rw {
namespace {

// Channels that "play" for the clip's length of real time, so that isPlaying and channel
// exhaustion behave as with a device and a headless run dumps what a windowed one would.
class SilentBackend final : public AudioBackend {
 public:
  explicit SilentBackend(std::function<double()> now) : now_(std::move(now)) {}

  std::string load(const AudioClip&, const std::filesystem::path&) override { return ""; }

  Voice play(const AudioClip& clip, bool loop, float) override {
    double t = now_();
    for (int c = 0; c < kChannels; ++c) {
      Channel& ch = channels_[c];
      if (busy(ch, t)) continue;
      ch = {++serial_, t, clip.length(), loop, true};
      return {c, ch.serial};
    }
    return {};
  }

  void stop(const Voice& v) override {
    if (owns(v)) channels_[v.channel].on = false;
  }

  bool isPlaying(const Voice& v) const override { return owns(v) && busy(channels_[v.channel], now_()); }

  void setVolume(const Voice&, float) override {}

  int playingCount() const override {
    double t = now_();
    int n = 0;
    for (const Channel& ch : channels_) n += busy(ch, t) ? 1 : 0;
    return n;
  }

 private:
  struct Channel {
    uint64_t serial = 0;
    double start = 0, length = 0;
    bool loop = false, on = false;
  };

  static bool busy(const Channel& ch, double t) { return ch.on && (ch.loop || t < ch.start + ch.length); }

  bool owns(const Voice& v) const {
    return v.channel >= 0 && v.channel < kChannels && channels_[v.channel].serial == v.serial;
  }

  std::function<double()> now_;
  std::array<Channel, kChannels> channels_{};
  uint64_t serial_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend(std::function<double()> now) {
  return std::make_unique<SilentBackend>(std::move(now));
}

}  // namespace rw
