#include "platform/render/main_camera.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/core/type_builder.hpp"

namespace rw {

namespace {
Ref<MainCamera> gLive;
}

void MainCamera::onLive(bool live) {
  if (live) {
    gLive = this;
    if (halfHeight > 0) Engine::current().camera().halfHeight = halfHeight;
    syncEngineCamera();
  } else if (gLive == this) {
    gLive.reset();
  }
}

void MainCamera::onDetach() {
  if (gLive == this) gLive.reset();
}

void MainCamera::syncEngineCamera() {
  MainCamera* c = gLive.get();
  if (!c || !Engine::exists()) return;
  Engine::current().camera().position = c->transform().position();
}

void MainCamera::dumpState(nlohmann::json& out) const { out["halfHeight"] = Engine::current().camera().halfHeight; }

void registerMainCameraType() {
  TypeRegistry::instance().add<MainCamera>("MainCamera").field("halfHeight", &MainCamera::halfHeight);
}

}  // namespace rw
