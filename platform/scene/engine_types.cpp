/*
 * Runs the registration functions of the engine's subsystems in a fixed order, at most once per
 * process.
 */
#include "platform/scene/engine_types.hpp"

namespace rw {

// Each subsystem registers its own component types (in its folder's register_types.cpp).
void registerPhysics2DTypes();
void registerPhysics3DTypes();
void registerRenderTypes();
void registerUiTypes();
void registerAudioTypes();
void registerAnimTypes();
void registerMainCameraType();
void registerRenderAnimHooks();
void registerWaterTypes();

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls, so a registration that came back here would return at once.
  done = true;
  registerPhysics2DTypes();
  registerPhysics3DTypes();
  registerRenderTypes();
  registerUiTypes();
  registerAudioTypes();
  registerAnimTypes();
  registerMainCameraType();
  registerRenderAnimHooks();
  registerWaterTypes();
}

}  // namespace rw
