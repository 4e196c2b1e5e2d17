#pragma once
// How a line strip (or trail) is painted: a colour, optionally a texture laid along the line,
// either stretched once over the whole length or repeated.
#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"

namespace rw {

enum class TextureMode { Stretch, Tile };

struct Material {
  Color color = Color::white();  // multiplies the texture and the line's own colours
  TexturePtr texture;            // nullptr: plain colour
  TextureMode textureMode = TextureMode::Stretch;
  // Tile mode: world units along the line per repeat; 0 keeps the texture's aspect at the
  // line's width.
  float tileLength = 0;

  // The default rope: a twisted three-strand texture made in code, tiled, in a hemp colour.
  static Material rope();
  // The strand texture behind rope(), shared.
  static TexturePtr ropeTexture();
};

// Component-wise product: a tint applied to a colour.
inline Color modulate(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace rw
