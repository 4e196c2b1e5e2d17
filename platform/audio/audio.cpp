#include "platform/audio/audio.hpp"

namespace rw {

Audio::Audio(bool) {}
Audio::~Audio() = default;

}  // namespace rw
