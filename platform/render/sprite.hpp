#pragma once
// A flat-vector sprite: a shape filled with a colour (or a top-to-bottom gradient), with an
// optional outline and soft drop shadow; or an image, tinted by the colour. Placed, turned and
// scaled by its object's transform.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/texture.hpp"
#include "platform/render/stroke_point.hpp"
#include "platform/render/world_renderer.hpp"

namespace rw {

enum class SpriteShape { Circle, Box, RoundedBox, Polygon, Capsule, Ring };

// "circle", "box", ... as scene files spell them; nullopt for an unknown name.
std::optional<SpriteShape> spriteShapeNamed(std::string_view name);
std::string_view spriteShapeName(SpriteShape shape);

class Sprite : public WorldRenderer {
 public:
  // Scene fields. Sizes and widths are world units before the transform's scale.
  SpriteShape shape = SpriteShape::Box;
  Vec2 size{1, 1};
  std::vector<Vec2> points;         // polygon corners, local units; convex or star-shaped about their mean
  Color color = Color::white();
  std::optional<Color> gradient;    // the colour at the bottom; color is then the top
  Color outline = Color::black();
  float outlineWidth = 0;           // 0: no outline
  bool shadow = false;
  float cornerRadius = 0.15f;       // roundedBox
  float thickness = 0.1f;           // ring
  TexturePtr image;                 // drawn instead of the shape when set

  // The sprite's own box in local units (centre and size, unscaled), as authored.
  Bounds spriteBounds() const;
  Bounds bounds() const override;
  void draw(RenderContext& context) override;

 private:
  void rebuildOutline(int segments);
  // The outline in local units, kept while the shape does not change.
  std::vector<Vec2> localOutline_;
  struct Key {
    SpriteShape shape;
    Vec2 size;
    float cornerRadius;
    size_t pointCount;
    int segments;
    bool operator==(const Key&) const = default;
  };
  std::optional<Key> builtFor_;
  std::vector<Vec2> screen_;
  std::vector<Vec2> offset_;
  std::vector<Color> colors_;
  std::vector<StrokePoint> stroke_;
};

}  // namespace rw
