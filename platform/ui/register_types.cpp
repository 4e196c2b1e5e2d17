/*
 * Tells the type registry which fields the UI components have, under which names, and how to reach
 * them. Plain members go in as member pointers, while values behind an accessor go through a
 * lambda that returns a reference, so reads and writes hit the component's own storage. The codecs
 * in field_codecs.hpp must be visible here, as they convert the UI's own field types. Scene files
 * use these names, so renaming one breaks scenes that set it.
 */
#include "platform/ui/register_types.hpp"

#include "platform/anim/color_alpha_hook.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/field_codecs.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw {

void registerUiTypes() {
  auto& r = TypeRegistry::instance();
  r.add<Canvas>("Canvas").field("referenceHeight", &Canvas::referenceHeight).field("referenceWidth", &Canvas::referenceWidth).field("sortingOrder", &Canvas::sortingOrder);
  r.add<UIRect>("UIRect")
      .field("anchorMin", &UIRect::anchorMin)
      .field("anchorMax", &UIRect::anchorMax)
      .field("pivot", &UIRect::pivot)
      .field("position", &UIRect::position)
      .field<Vec2>("size", [](UIRect& u) -> Vec2& { return u.sizeField(); });
  r.add<UIText>("UIText")
      .field<std::string>("text", [](UIText& t) -> std::string& { return t.textField(); })
      .field("fontSize", &UIText::fontSize)
      .field("color", &UIText::color)
      .field("align", &UIText::align)
      .field("bold", &UIText::bold)
      .field("outline", &UIText::outline)
      .field("shadow", &UIText::shadow);
  // "sprite", "shape" and "cornerRadius" all write into one SpriteRef; "color" is a separate
  // member of UIImage, not the sprite's colour.
  r.add<UIImage>("UIImage")
      .field<SpriteRef>("sprite", [](UIImage& i) -> SpriteRef& { return i.spriteField(); })
      .field<ImageShape>("shape", [](UIImage& i) -> ImageShape& { return i.spriteField().shape; })
      .field<float>("cornerRadius", [](UIImage& i) -> float& { return i.spriteField().cornerRadius; })
      .field("color", &UIImage::color)
      .field("preserveAspect", &UIImage::preserveAspect)
      .field("shadow", &UIImage::shadow);
  r.add<UIButton>("UIButton")
      .field("onClick", &UIButton::onClick)
      .field("interactable", &UIButton::interactable)
      .field("color", &UIButton::color)
      .field("cornerRadius", &UIButton::cornerRadius)
      .field("normalTint", &UIButton::normalTint)
      .field("hoverTint", &UIButton::hoverTint)
      .field("pressedTint", &UIButton::pressedTint)
      .field("disabledTint", &UIButton::disabledTint)
      .field("pressedScale", &UIButton::pressedScale);
  // UIButton has a color field as well, but gets no alpha hook here.
  addAlphaHook(colorAlphaHook<UIImage>());
  addAlphaHook(colorAlphaHook<UIText>());
}

}  // namespace rw
