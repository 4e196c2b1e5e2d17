/*
 * Keeps the list of live canvases and lays them out afresh each time a placement is needed. The
 * placed elements come in drawing order: drawing walks them forwards, the search under the pointer
 * walks them backwards. Pointer handling turns hover, press and release into flags on the buttons,
 * and the next draw shows these through their tint. Drawing asks for the layout with press
 * effects, hit testing for the one without.
 */
#include "platform/ui/ui.hpp"

#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/text_render.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw {

namespace {

// Hover tints may brighten a little; colours stay in range.
Color clampColor(Color c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

// A component that is switched off does not count, so its object lets the press through to
// whatever lies below.
bool takesPresses(const GameObject& o) {
  const auto* image = o.getComponent<UIImage>();
  const auto* button = o.getComponent<UIButton>();
  return (image && image->isActiveAndEnabled()) || (button && button->isActiveAndEnabled());
}

// The button that a press on `o` belongs to: on the object itself or its nearest ancestor
// (a press on a button's icon or label is a press on the button).
UIButton* buttonOf(GameObject& o) {
  // A button that is switched off is passed over and the climb goes on to its ancestors.
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().getComponent<UIButton>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace

// The text pictures are built on the fonts, so fonts_ must stay declared before texts_: members
// are made in that order and destroyed in reverse.
Ui::Ui(const Renderer& renderer, const Assets& content)
    : renderer_(renderer), fonts_(std::make_unique<Fonts>(&content)), texts_(std::make_unique<TextPictures>(*fonts_)) {}
Ui::~Ui() = default;

Fonts& Ui::fonts() { return *fonts_; }
TextPictures& Ui::texts() { return *texts_; }

void Ui::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void Ui::removeCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<PlacedElement> Ui::layout(bool pressEffects) const {
  return layoutCanvases(canvases_, renderer_.width(), renderer_.height(), pressEffects);
}

// Lays out the whole UI for one answer; a caller asking about many objects does better to keep one
// layout() result.
std::optional<Rect> Ui::screenRectOf(const GameObject& object) const {
  for (const PlacedElement& e : layout())
    if (e.object == &object) return e.rect;
  return std::nullopt;
}

GameObject* Ui::hit(const std::vector<PlacedElement>& placed, Vec2 point) const {
  for (auto it = placed.rbegin(); it != placed.rend(); ++it)
    if (it->rect.contains(point) && takesPresses(*it->object)) return it->object;
  return nullptr;
}

void Ui::setHovered(UIButton* button) {
  if (UIButton* old = hovered_.get(); old && old != button) old->hovered_ = false;
  hovered_ = button;
  if (button) button->hovered_ = true;
}

bool Ui::handlePointer(Scene&, Input& input) {
  Vec3 mouse = input.mousePosition();
  // The mouse counts y from the bottom, the layout from the top: on a screen 720 high, y 700
  // becomes 20.
  Vec2 point{mouse.x, static_cast<float>(renderer_.height()) - mouse.y};
  GameObject* under = hit(layout(), point);
  UIButton* button = under ? buttonOf(*under) : nullptr;
  setHovered(button);

  bool pressOnUi = input.buttonPressed() && under != nullptr;
  if (input.buttonPressed()) {
    if (UIButton* old = pressed_.get()) old->held_ = false;
    // A press on a button that is not interactable stores null, so its release clicks nothing.
    pressed_ = button && button->interactable ? button : nullptr;
  }
  // Dragging off the button drops the held look, and coming back before the release restores it.
  if (UIButton* p = pressed_.get()) p->held_ = input.buttonHeld() && p == button;
  if (input.buttonReleased()) {
    UIButton* p = pressed_.get();
    // The press is forgotten and the held flag cleared before click(), whose bindings may run
    // anything; the button is not touched afterwards.
    pressed_.reset();
    if (p) {
      p->held_ = false;
      if (p == button) p->click();
    }
  }
  return pressOnUi;
}

void Ui::draw(Scene&, Renderer&) {
  for (const PlacedElement& e : layout(true)) {
    GameObject& o = *e.object;
    auto* button = o.getComponent<UIButton>();
    bool face = button && button->isActiveAndEnabled();
    Color tint = face ? clampColor(button->tint()) : Color::white();
    // An image takes the place of the button's own face. Only the image is handed the tint, as
    // drawFaceIn applies it itself.
    if (auto* image = o.getComponent<UIImage>(); image && image->isActiveAndEnabled())
      image->drawIn(e.rect, e.pixelsPerUnit, tint);
    else if (face)
      button->drawFaceIn(e.rect, e.pixelsPerUnit);
    if (auto* text = o.getComponent<UIText>(); text && text->isActiveAndEnabled()) {
      // A disabled button's label fades with its face.
      UIButton* owner = buttonOf(o);
      float alpha = owner && !owner->interactable ? owner->disabledTint.a : 1.0f;
      text->drawIn(e.rect, e.pixelsPerUnit, Color(1, 1, 1, alpha));
    }
  }
}

std::optional<Vec2> uiScreenCenter(GameObject& object) {
  Ui* ui = object.scene().services().find<Ui>();
  if (!ui) return std::nullopt;
  auto r = ui->screenRectOf(object);
  if (!r) return std::nullopt;
  return center(*r);
}

}  // namespace rw
