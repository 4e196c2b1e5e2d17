/*
 * Draws the GUI's textures, buttons and labels and decides when a button counts as clicked.
 * beginPass copies the frame's pointer and primary button state, the draw calls in between work
 * from that copy, and endPass drops the renderer, which turns further draw calls into no-ops. No
 * button object exists: the press position and its live flag carry over from pass to pass, and
 * each button call tests them against its own rectangle.
 */
#include "platform/ui/gui.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/render/draw.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/look.hpp"

namespace rw {

namespace {

Color shade(Color c, float k) { return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a}; }

}  // namespace

Gui::Gui(TextPictures& texts) : texts_(texts) {}
Gui::~Gui() = default;

void Gui::beginPass(Renderer& renderer, Input& input) {
  renderer_ = &renderer;
  input_ = &input;
  color_ = Color::white();
  Vec3 mouse = input.mousePosition();
  // Input counts y from the bottom, GUI rectangles from the top: at height 720, a mouse y of 700
  // becomes 20.
  pointer_ = {mouse.x, static_cast<float>(renderer.height()) - mouse.y};
  if (input.buttonPressed()) {
    pressAt_ = pointer_;
    pressLive_ = true;
  }
  held_ = input.buttonHeld();
  released_ = input.buttonReleased();
}

void Gui::endPass() {
  // The press ends only here, after the buttons ran, because button() needs it in the very pass
  // that sees the release.
  if (released_) pressLive_ = false;
  released_ = false;
  renderer_ = nullptr;
  input_ = nullptr;
}

void Gui::drawTexture(const Rect& r, const Texture& texture) {
  if (!renderer_) return;
  // Drawing only makes or refreshes the texture's SDL copy; its pixels are not touched.
  draw::texturedQuad(const_cast<Texture&>(texture), r, color_);
}

bool Gui::button(const Rect& r, const std::string& label) {
  if (!renderer_) return false;
  bool over = r.contains(pointer_);
  // The rectangle passed now is tested against the old press point, so a button that moves during
  // a press can lose its click.
  bool pressedHere = pressLive_ && r.contains(pressAt_);
  Color fill = look::kGuiButtonFill;
  if (pressedHere && over && (held_ || released_))
    fill = shade(fill, 0.75f);
  else if (over)
    fill = shade(fill, 1.3f);
  float radius = std::min(r.h * 0.3f, 10.0f);
  look::buttonFace(r, radius, look::multiply(fill, color_));
  int size = std::clamp(static_cast<int>(std::lround(r.h * 0.5f)), 8, 48);
  drawText(r, label, TextAlign::Center, size);
  return released_ && pressedHere && over;
}

void Gui::label(const Rect& r, const std::string& text) {
  if (!renderer_) return;
  // Text grows with the screen: height 1080 gives 27 pixels, and 1920 or more stays at 48.
  int screenScaled = static_cast<int>(std::lround(18.0f * renderer_->height() / 720.0f));
  drawText(r, text, TextAlign::Left, std::clamp(screenScaled, 12, 48));
}

void Gui::drawText(const Rect& r, const std::string& text, TextAlign align, int pixelSize) {
  // An undrawn frame makes no text pictures.
  if (text.empty() || !renderer_->drawing()) return;
  TextStyle style;
  style.pixelSize = pixelSize;
  style.align = align;
  // Alignment also picks the style: centred button captions are bold without a shadow,
  // left-aligned labels regular with one.
  style.bold = align == TextAlign::Center;
  style.outlinePixels = std::max(1, pixelSize / 12);
  TextLook look{look::multiply(look::kLabel, color_), look::multiply(look::kLabelOutline, color_), align == TextAlign::Left};
  texts_.draw(text, style, r, look);
}

}  // namespace rw
