/*
 * Describes AudioSource to the type registry by pointers to its private members, which it may take
 * because AudioSource names the function as a friend.
 */
#include "platform/audio/register_types.hpp"

#include "platform/audio/audio_clip_field.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/type_builder.hpp"

namespace rw {

void registerAudioTypes() {
  TypeRegistry::instance()
      .add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip_)
      .field("playOnEnable", &AudioSource::playOnEnable_)
      .field("loop", &AudioSource::loop_)
      .field("volume", &AudioSource::volume_);
}

}  // namespace rw
