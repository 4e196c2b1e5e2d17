#pragma once
// What a WAV file holds, read from its header alone, so that a clip's length is known without
// the mixer (the silent backend never decodes samples).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rw {

struct WavHeader {
  int formatTag = 0;  // 1 PCM, 3 float, 0xFFFE extensible, others compressed
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint64_t frames = 0;  // sample frames (one sample per channel)
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Reads the RIFF/WAVE header. A data chunk that claims more bytes than the file holds counts
// only what is there. On failure returns nullopt and says why in `error` (if given).
std::optional<WavHeader> readWavHeader(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace rw
