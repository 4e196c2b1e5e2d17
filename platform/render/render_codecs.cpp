/*
 * Turns scene-file JSON into renderer field values and back, throwing with a message that lists or
 * describes what was expected when a value does not fit. The material codec hands its colour and
 * texture parts to the colour and texture codecs, so those parts follow the same rules wherever
 * they appear. Reading a texture by file name needs the Assets and Renderer services in the load
 * context; writing needs no context.
 */
#include "platform/render/render_codecs.hpp"

#include "platform/app/assets.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/texture_cache.hpp"

namespace rw {

void FieldCodec<SortingLayer>::read(SortingLayer& v, const nlohmann::json& j, LoadContext&) {
  if (!j.is_string()) codec::fail("a sorting layer name (" + SortingLayer::listText() + ")", j);
  auto layer = SortingLayer::named(j.get<std::string>());
  if (!layer)
    throw FieldError{"unknown sorting layer '" + j.get<std::string>() + "' (layers: " + SortingLayer::listText() + ")"};
  v = *layer;
}

nlohmann::json FieldCodec<SortingLayer>::write(const SortingLayer& v) { return std::string(v.name()); }

void FieldCodec<SpriteShape>::read(SpriteShape& v, const nlohmann::json& j, LoadContext&) {
  const char* names = "\"circle\", \"box\", \"roundedBox\", \"polygon\", \"capsule\" or \"ring\"";
  if (!j.is_string()) codec::fail(std::string("a shape: ") + names, j);
  auto shape = spriteShapeNamed(j.get<std::string>());
  if (!shape) throw FieldError{"unknown shape '" + j.get<std::string>() + "' (expected " + names + ")"};
  v = *shape;
}

nlohmann::json FieldCodec<SpriteShape>::write(const SpriteShape& v) { return std::string(spriteShapeName(v)); }

void FieldCodec<TexturePtr>::read(TexturePtr& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) codec::fail("an image name \"sprites/name.png\"", j);
  std::string name = j.get<std::string>();
  // Tested before the file checks, so this exact word never reaches the content folder.
  if (name == "rope") {
    v = Material::ropeTexture();
    return;
  }
  // The order matters: the name is checked before any lookup uses it, and a missing file is told
  // apart from one that exists but does not load, which leaves v null below.
  if (!isSafeRelativeName(name)) throw FieldError{"image '" + name + "': must be a plain name inside the content folder"};
  if (!ctx.services().get<Assets>().resolve(name)) throw FieldError{"image '" + name + "' not found in the content folder"};
  v = ctx.services().get<Renderer>().textures().get(name);
  if (!v) throw FieldError{"image '" + name + "' cannot be read"};
}

nlohmann::json FieldCodec<TexturePtr>::write(const TexturePtr& v) {
  return v ? nlohmann::json(v->name()) : nlohmann::json();
}

void FieldCodec<Material>::read(Material& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string() && j.get<std::string>() == "rope") {
    v = Material::rope();
    return;
  }
  // Without this test a misspelt string would get the colour codec's error, which need not mention
  // "rope" or the object form.
  if (j.is_string() && !Color::parse(j.get<std::string>())) codec::fail(label(), j);
  if (j.is_string() || j.is_array()) {
    // Starts from a default material, so a bare colour also drops any texture v held.
    v = Material{};
    FieldCodec<Color>::read(v.color, j, ctx);
    return;
  }
  if (!j.is_object()) codec::fail(label(), j);
  // Keys fill a local material, so a bad key leaves v untouched, and keys left out take Material's
  // defaults rather than v's earlier values.
  Material m;
  for (auto& [key, value] : j.items()) {
    if (key == "color") FieldCodec<Color>::read(m.color, value, ctx);
    else if (key == "texture") FieldCodec<TexturePtr>::read(m.texture, value, ctx);
    else if (key == "tileLength") m.tileLength = codec::number(value);
    else if (key == "textureMode") {
      if (value == "stretch") m.textureMode = TextureMode::Stretch;
      else if (value == "tile") m.textureMode = TextureMode::Tile;
      else codec::fail("\"stretch\" or \"tile\"", value);
    } else {
      throw FieldError{"material: unknown key '" + key + "' (expected color, texture, textureMode, tileLength)"};
    }
  }
  v = std::move(m);
}

nlohmann::json FieldCodec<Material>::write(const Material& v) {
  nlohmann::json out = {{"color", v.color.hex()}};
  // Mode and tile length are written only along with a texture; a plain {"color": ...} object
  // reads back with the defaults for both.
  if (v.texture) {
    out["texture"] = v.texture->name();
    out["textureMode"] = v.textureMode == TextureMode::Tile ? "tile" : "stretch";
    if (v.tileLength > 0) out["tileLength"] = v.tileLength;
  }
  return out;
}

void FieldCodec<std::optional<Color>>::read(std::optional<Color>& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  // Read into a local first: a bad colour throws before v changes.
  Color c;
  FieldCodec<Color>::read(c, j, ctx);
  v = c;
}

nlohmann::json FieldCodec<std::optional<Color>>::write(const std::optional<Color>& v) {
  return v ? nlohmann::json(v->hex()) : nlohmann::json();
}

}  // namespace rw
