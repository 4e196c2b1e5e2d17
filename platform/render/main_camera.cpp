/*
 * Remembers the MainCamera that went live last and copies its object's position into the Camera
 * service, once on going live and again at each syncEngineCamera call.
 */
#include "platform/render/main_camera.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/render/camera.hpp"

namespace rw {

namespace {
Ref<MainCamera> gLive;
}

void MainCamera::onLive(bool live) {
  if (live) {
    gLive = this;
    Camera* camera = services().find<Camera>();
    if (!camera) return;
    if (halfHeight > 0) camera->halfHeight = halfHeight;
    syncEngineCamera(*camera);
  } else if (gLive == this) {
    // Cleared only if this is still the remembered one, so an older camera going away does not
    // unseat its successor.
    gLive.reset();
  }
}

void MainCamera::onDetach() {
  if (gLive == this) gLive.reset();
}

void MainCamera::syncEngineCamera(Camera& camera) {
  if (MainCamera* c = gLive.get()) camera.position = c->transform().position();
}

void MainCamera::dumpState(nlohmann::json& out) const {
  if (Camera* camera = services().find<Camera>()) out["halfHeight"] = camera->halfHeight;
}

void registerMainCameraType() {
  TypeRegistry::instance().add<MainCamera>("MainCamera").field("halfHeight", &MainCamera::halfHeight);
}

}  // namespace rw
