#pragma once
// Makes an object the main camera: the engine's camera follows the object's transform, so a
// behaviour on that object moves the view by moving its own transform. The scene's "camera"
// block still sets the view size and sky; without a MainCamera the camera stays where the
// block puts it.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rw {

class Camera;

class MainCamera : public Component {
 public:
  // Orthographic half-height; 0 keeps the scene's value.
  float halfHeight = 0;

  void onLive(bool live) override;
  void onDetach() override;
  void dumpState(nlohmann::json& out) const override;

  // Copies the live main camera object's placement into the engine's camera.
  static void syncEngineCamera(Camera& camera);
};

void registerMainCameraType();

}  // namespace rw
