#pragma once
// The scene-file form of an audio clip field: the clip's content-relative name
// ("audio/cut.wav"), or null for none. Include this wherever a type with an AudioClipPtr
// field is registered.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {

// Loads the named clip through the scene's Audio; throws FieldError naming the file and why
// it cannot be used (not in the content folder, not a WAV, unreadable by the mixer).
void readAudioClipField(AudioClipPtr& clip, const nlohmann::json& value, LoadContext& ctx);

template <>
struct FieldCodec<AudioClipPtr> {
  static constexpr bool isRef = false;
  static const char* label() { return "audio clip \"audio/name.wav\""; }
  static void read(AudioClipPtr& v, const nlohmann::json& j, LoadContext& ctx) { readAudioClipField(v, j, ctx); }
  static nlohmann::json write(const AudioClipPtr& v) { return v ? nlohmann::json(v->name()) : nlohmann::json(); }
};

}  // namespace rw
