#pragma once
// The immediate-mode GUI pass: behaviours draw in onGui, after the world and the canvas.
// Rectangles are in screen pixels with the origin at the top-left.
namespace rw {

class Renderer;
class Input;

class Gui {
 public:
  void beginPass(Renderer& renderer, Input& input);
  void endPass();
};

}  // namespace rw
