#pragma once
// The screen-space user interface: canvases (canvas.hpp) whose elements are laid out by UIRect
// (ui_rect.hpp) and shown by UIImage, UIText and UIButton. Drawn after the world; buttons are
// clicked through the pointer.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/rect.hpp"

namespace rw {

class Scene;
class Renderer;
class Input;
class Canvas;
class UIButton;
class GameObject;
class Fonts;
class TextPictures;
class Assets;

class Ui {
 public:
  // Lays out for `renderer`'s screen; a shipped font in `content` is preferred to the system's.
  Ui(const Renderer& renderer, const Assets& content);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // Clicks on buttons: a press and a release over the same button call its bound operations.
  // Returns true when this frame's pointer press landed on a UI element (the world does not
  // get it then). Images and buttons take presses; text labels and bare containers let them
  // through.
  bool handlePointer(Scene& scene, Input& input);
  // Every live canvas, by sortingOrder, over the world.
  void draw(Scene& scene, Renderer& renderer);

  // Live canvases register themselves.
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);

  // The placement of every shown element for the current screen size, in drawing order.
  std::vector<PlacedElement> layout(bool pressEffects = false) const;
  // Where `object` is drawn (screen pixels, top-left origin); nullopt while it is not shown.
  std::optional<Rect> screenRectOf(const GameObject& object) const;

  // Whether a press at `point` (top-left pixels) would land on a UI element now.
  bool takesPressAt(Vec2 point) const { return hit(layout(), point) != nullptr; }

  Fonts& fonts();
  // The pictures of the texts drawn lately, shared by the labels and the GUI pass.
  TextPictures& texts();

 private:
  // The topmost element under `point` (top-left pixels) that takes presses.
  GameObject* hit(const std::vector<PlacedElement>& placed, Vec2 point) const;
  void setHovered(UIButton* button);

  const Renderer& renderer_;
  std::vector<Canvas*> canvases_;
  Ref<UIButton> pressed_;  // the button the current press began on
  Ref<UIButton> hovered_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<TextPictures> texts_;
};

// The centre of a UI object on the screen, in pixels with the origin at the top-left (the input
// script's `tap` presses there); nullopt when the object is not shown on a live canvas of its
// scene's UI.
std::optional<Vec2> uiScreenCenter(GameObject& object);

}  // namespace rw
