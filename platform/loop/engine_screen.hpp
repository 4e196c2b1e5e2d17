#pragma once
// The screen as input sees it, made from the engine's renderer, camera, UI and scene.
#include "platform/input/input.hpp"

namespace rw {

class Renderer;
class Camera;
class Scene;

class EngineScreen : public InputScreen {
 public:
  EngineScreen(Renderer& renderer, Camera& camera, Scene& scene)
      : renderer_(renderer), camera_(camera), scene_(scene) {}

  Vec2 size() const override;
  Vec2 worldToScreen(Vec3 world) const override;
  // A UI element is tapped at its centre on the screen; any other object where the main
  // camera shows its position.
  std::optional<Vec2> tapPoint(std::string_view path) const override;
  void resized(int width, int height) override;

 private:
  Renderer& renderer_;
  Camera& camera_;
  Scene& scene_;
};

}  // namespace rw
