#pragma once
// A flat-vector sprite: a shape filled with a colour (or a top-to-bottom gradient), with an
// optional outline and soft drop shadow; or an image, tinted by the colour. Placed, turned and
// scaled by its object's transform.
#include <optional>
#include <span>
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
  // Where and how big the sprite lands on screen this frame, and its shadow there.
  struct Placement;
  struct ShadowLook {
    Vec2 shift;   // screen pixels, down and to the right
    float blur;   // pixels over which the shadow's edge fades
    Color color;
  };
  ShadowLook shadowLook(const Placement& at) const;
  // `from` moved by the shadow's shift into offset_, every `step`-th one.
  const std::vector<Vec2>& shadowPoints(std::span<const Vec2> from, Vec2 shift, size_t step = 1);

  // What the filled paths share: the fill's centre on screen and its colour there, the shadow
  // fill laid beneath (-1: none), the outline's half width in pixels (0: none).
  struct FillPlan {
    Vec2 centre;
    Color centreColor;
    int shadowFill = -1;
    float halfLine = 0;
  };
  // The drawing paths: an image; a ring (a closed stroke); a filled shape whose opaque body
  // hides the inner half of its outline; any other filled shape, its outline stroked.
  void drawImage(RenderContext& context, const Placement& at);
  void drawRing(Mesh& mesh, const Placement& at);
  void drawOpaqueOutlined(Mesh& mesh, const FillPlan& plan);
  void drawFilled(Mesh& mesh, const FillPlan& plan, bool opaque);
  // The outline's segment count for this size on screen.
  int segmentsOnScreen(const Placement& at) const;
  // Fill colours of the outline points (one colour, or the gradient per point) into colors_;
  // returns the centre's colour.
  Color fillColors(Vec2 centreLocal);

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
