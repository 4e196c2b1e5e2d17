#pragma once
// How the renderer's field types read from scene files and write to --dump. Include only where
// types are registered (it brings the full JSON header). Game types with a material field (a
// rope image's "ropeMat") include it too.
#include <optional>

#include "platform/render/material.hpp"
#include "platform/render/sorting_layer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {

// "Background", "Default", "Foreground" or "Effects"; anything else fails the load.
template <>
struct FieldCodec<SortingLayer> {
  static constexpr bool isRef = false;
  static const char* label() { return "sorting layer name"; }
  static void read(SortingLayer& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const SortingLayer& v);
};

template <>
struct FieldCodec<SpriteShape> {
  static constexpr bool isRef = false;
  static const char* label() { return "shape name"; }
  static void read(SpriteShape& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const SpriteShape& v);
};

// An image in the content folder, "sprites/x.png", loaded once and shared; "rope" is the
// built-in strand texture. null for none.
template <>
struct FieldCodec<TexturePtr> {
  static constexpr bool isRef = false;
  static const char* label() { return "image \"sprites/name.png\""; }
  static void read(TexturePtr& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const TexturePtr& v);
};

// A material: a colour ("#rrggbb[aa]" or [r, g, b, a]), "rope" for the default rope, or
// {"color", "texture", "textureMode": "stretch" | "tile", "tileLength"} with any of those keys.
template <>
struct FieldCodec<Material> {
  static constexpr bool isRef = false;
  static const char* label() { return "material (colour, \"rope\" or {\"color\", \"texture\", \"textureMode\"})"; }
  static void read(Material& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const Material& v);
};

// A colour, or null for none.
template <>
struct FieldCodec<std::optional<Color>> {
  static constexpr bool isRef = false;
  static const char* label() { return "colour or null"; }
  static void read(std::optional<Color>& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const std::optional<Color>& v);
};

}  // namespace rw
