/*
 * Reads a WAV file's format and frame count by walking its chunks, without loading the samples.
 * The walk collects the format, the data size and a frame count from a fact chunk if it meets one;
 * the checks after it decide whether they make a usable header. Refusals go through fail(), so the
 * caller gets nullopt and, if it asked, a phrase that reads on after the file's name.
 */
#include "platform/audio/wav_header.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace rw {
namespace {

// WAV numbers are little-endian: the hex bytes 44 AC 00 00 give 44100. The top byte is widened to
// unsigned first, since 0x80 or more shifted by 24 would not fit a signed int.
uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::optional<WavHeader> fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

constexpr int kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

std::optional<WavHeader> readWavHeader(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(error, "cannot be opened");
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);

  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return fail(error, "is not a WAV file (no RIFF/WAVE header)");

  WavHeader h;
  bool haveFormat = false, haveData = false;
  int blockAlign = 0;
  uint64_t dataBytes = 0;
  std::optional<uint32_t> factFrames;
  uint64_t pos = riff.size();
  // Chunks may come in any order; walk them all until both the format and the data are known.
  while (!(haveFormat && haveData) && pos + 8 <= fileSize) {
    std::array<unsigned char, 8> chunk{};
    // Seeks from `pos` each time, so it does not matter how much of the previous chunk was read.
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) break;
    const uint64_t size = le32(chunk.data() + 4);
    const uint64_t body = pos + 8;
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      // Only the first 16 bytes are used; a longer format chunk is accepted and its extra bytes
      // are skipped.
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
        return fail(error, "has a damaged format chunk");
      h.formatTag = le16(fmt.data());
      h.channels = le16(fmt.data() + 2);
      h.sampleRate = static_cast<int>(le32(fmt.data() + 4));
      blockAlign = le16(fmt.data() + 12);
      h.bitsPerSample = le16(fmt.data() + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk.data(), "fact", 4) == 0 && size >= 4) {
      std::array<unsigned char, 4> fact{};
      if (in.read(reinterpret_cast<char*>(fact.data()), fact.size())) factFrames = le32(fact.data());
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      // The loop condition keeps `body` within the file, so the subtraction cannot wrap below
      // zero.
      dataBytes = std::min(size, fileSize - body);  // a cut-off file plays what it has
      haveData = true;
    }
    // A 5-byte chunk at 12 has its body at 20, so the next chunk starts at 20 + 5 + 1 = 26.
    pos = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat) return fail(error, "has no format chunk");
  if (!haveData) return fail(error, "has no sample data");
  // A zero block size has to be caught before the division below.
  if (h.channels <= 0 || h.sampleRate <= 0 || blockAlign <= 0)
    return fail(error, "has an impossible format (channels " + std::to_string(h.channels) + ", rate " +
                           std::to_string(h.sampleRate) + ")");
  // Uncompressed data holds one frame per block: 176400 bytes in blocks of 4 make 44100 frames.
  bool uncompressed = h.formatTag == kPcm || h.formatTag == kFloat || h.formatTag == kExtensible;
  // For compressed formats a block holds many frames; the fact chunk gives the true count.
  h.frames = (!uncompressed && factFrames) ? *factFrames : dataBytes / static_cast<uint64_t>(blockAlign);
  return h;
}

}  // namespace rw
