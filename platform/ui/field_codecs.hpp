#pragma once
// How the UI's field types read from scene files and write to --dump. Include only where types
// are registered (it brings the full JSON header).
#include <vector>

#include "platform/core/field_codec.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/sprite_ref.hpp"
#include "platform/ui/text_render.hpp"

namespace rw {

template <>
struct FieldCodec<TextAlign> {
  static constexpr bool isRef = false;
  static const char* label() { return "\"left\", \"center\" or \"right\""; }
  static void read(TextAlign& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const TextAlign& v);
};

template <>
struct FieldCodec<ImageShape> {
  static constexpr bool isRef = false;
  static const char* label() { return "\"box\", \"roundedBox\" or \"circle\""; }
  static void read(ImageShape& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const ImageShape& v);
};

// A sprite: "sprites/x.png" (a picture in the content folder), or
// {"image": ..., "shape": ..., "cornerRadius": ..., "color": ...} with any of those keys. Only
// the parts given are set, so "shape" and "sprite" fields of one image do not undo each other.
template <>
struct FieldCodec<SpriteRef> {
  static constexpr bool isRef = false;
  static const char* label() { return "sprite \"sprites/name.png\" or {\"shape\": ...}"; }
  static void read(SpriteRef& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const SpriteRef& v);
};

// A button's "onClick": [{"target": "<object path>", "type": "<component type>", "op":
// "<operation>", "arg": true | "text" | 3 | 1.5}] ("arg" absent for an operation without one).
template <>
struct FieldCodec<std::vector<OpBinding>> {
  static constexpr bool isRef = false;
  static const char* label() { return "array of {\"target\", \"type\", \"op\", \"arg\"}"; }
  static void read(std::vector<OpBinding>& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const std::vector<OpBinding>& v);
};

}  // namespace rw
