#pragma once
// The screen-space user interface: canvases with text labels, images and buttons (canvas.hpp,
// ui_text.hpp, ...). Drawn after the world; buttons are clicked through the pointer.
namespace rw {

class Scene;
class Renderer;
class Input;

class Ui {
 public:
  // Clicks on buttons: a press and a release over the same button call its bound operation.
  // Returns true when this frame's pointer press landed on a UI element (the world does not
  // get it then).
  bool handlePointer(Scene& scene, Input& input);
  void draw(Scene& scene, Renderer& renderer);
};

}  // namespace rw
