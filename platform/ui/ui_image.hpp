#pragma once
// An image on a canvas: a sprite (a picture, or a shape) stretched over the element's rectangle,
// tinted by "color". "preserveAspect" fits a picture inside the rectangle without distortion,
// centred. "shadow" puts a soft drop shadow under it. Images take pointer presses, so a press
// on a panel does not reach the world below it.
#include "platform/core/component.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/sprite_ref.hpp"

namespace rw {

class UIImage : public Component {
 public:
  Color color = Color::white();
  bool preserveAspect = false;
  bool shadow = false;

  const SpriteRef& sprite() const { return sprite_; }
  void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  // The scene's "sprite", "shape" and "cornerRadius" fields.
  SpriteRef& spriteField() { return sprite_; }

  // Draws the image in `box`, at `pixelsPerUnit` pixels per UI unit, its colour multiplied by `tint`.
  void drawIn(const Rect& box, float pixelsPerUnit, Color tint) const;

  void dumpState(nlohmann::json& out) const override;

 private:
  SpriteRef sprite_;
};

}  // namespace rw
