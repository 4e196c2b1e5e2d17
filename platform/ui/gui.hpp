#pragma once
// The immediate-mode GUI pass: behaviours draw in onGui, after the world and the canvases.
// Rectangles are screen pixels with the origin at the top-left (renderer.width()/height() give
// the screen's size). Everything drawn is multiplied by color(), which every pass starts white.
// Behaviours reach the pass through engine().gui(); outside a pass the calls draw nothing and
// button() is false.
#include <string>

#include "platform/core/math.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text_render.hpp"

namespace rw {

class Renderer;
class Input;
class Texture;

class Gui {
 public:
  // Text is drawn from `texts`, which outlive the pass.
  explicit Gui(TextPictures& texts);
  ~Gui();

  void beginPass(Renderer& renderer, Input& input);
  void endPass();

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }

  // `texture` stretched over `r`.
  void drawTexture(const Rect& r, const Texture& texture);
  // A labelled button. True in the pass of the frame in which the primary button is released
  // over it, when the press began over it too.
  bool button(const Rect& r, const std::string& label);
  // Text in `r`, left-aligned and centred vertically.
  void label(const Rect& r, const std::string& text);

 private:
  // Where the pointer is in this pass, in top-left pixels.
  Vec2 pointer() const { return pointer_; }
  void drawText(const Rect& r, const std::string& text, TextAlign align, int pixelSize);

  TextPictures& texts_;
  Renderer* renderer_ = nullptr;
  Input* input_ = nullptr;
  Color color_ = Color::white();
  Vec2 pointer_{};
  Vec2 pressAt_{};
  bool pressLive_ = false;  // the press that began at pressAt_ is still held (or ends this frame)
  bool held_ = false, released_ = false;
};

}  // namespace rw
