#pragma once
// What a UIImage shows: a picture from the content folder ("sprites/sound_on.png"), or a shape
// drawn by the engine (a box, a rounded box, a circle). Held by value, so a behaviour can keep
// a few in a field and swap an image between them (sound on / sound off).
#include <string>

#include "platform/core/math.hpp"

namespace rw {

enum class ImageShape { Box, RoundedBox, Circle };

struct SpriteRef {
  std::string image;             // content name of a picture; empty: the shape is drawn
  ImageShape shape = ImageShape::Box;
  float cornerRadius = 12;       // UI units, for RoundedBox
  Color color = Color::white();  // multiplied with the image's own colour

  static SpriteRef picture(std::string contentName) { return {std::move(contentName)}; }
  static SpriteRef ofShape(ImageShape s, Color c = Color::white()) { return {"", s, 12, c}; }
  bool operator==(const SpriteRef&) const = default;
};

// "box", "roundedBox", "circle" (as scene files spell them).
const char* shapeName(ImageShape shape);

}  // namespace rw
