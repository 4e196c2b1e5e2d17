#include "platform/render/material.hpp"

#include <cmath>

namespace rw {

namespace {

// Three strands twisted round each other, in grey so that the material colour gives the hue.
// u runs along the rope (the pattern repeats seamlessly), v across it.
TexturePtr makeStrands() {
  constexpr int kLong = 48, kAcross = 24;
  auto texture = std::make_shared<Texture>(kLong, kAcross);
  texture->setName("rope");
  for (int y = 0; y < kAcross; ++y) {
    float v = (y + 0.5f) / kAcross;
    // Round across: dark at the rims, a soft highlight a third of the way down.
    float roundness = 0.55f + 0.45f * std::sin(kPi * v);
    float highlight = 0.18f * std::exp(-((v - 0.32f) / 0.12f) * ((v - 0.32f) / 0.12f));
    for (int x = 0; x < kLong; ++x) {
      float u = (x + 0.5f) / kLong;
      float s = u * 3.0f + v * 1.4f;
      float f = s - std::floor(s);
      float strand = std::pow(std::sin(kPi * f), 0.6f);
      float groove = (f < 0.07f || f > 0.93f) ? 0.55f : 1.0f;
      float g = clamp01((0.45f + 0.55f * strand) * roundness * groove + highlight);
      texture->setPixel(x, y, {g, g * 0.97f, g * 0.92f, 1});
    }
  }
  return texture;
}

}  // namespace

TexturePtr Material::ropeTexture() {
  static TexturePtr strands = makeStrands();
  return strands;
}

Material Material::rope() {
  Material m;
  m.color = {0.80f, 0.63f, 0.40f, 1};
  m.texture = ropeTexture();
  m.textureMode = TextureMode::Tile;
  return m;
}

}  // namespace rw
