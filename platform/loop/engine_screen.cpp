#include "platform/loop/engine_screen.hpp"

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/ui.hpp"

namespace rw {

Vec2 EngineScreen::size() const { return {static_cast<float>(renderer_.width()), static_cast<float>(renderer_.height())}; }

Vec2 EngineScreen::worldToScreen(Vec3 world) const { return camera_.worldToScreen(world).xy(); }

std::optional<Vec2> EngineScreen::tapPoint(std::string_view path) const {
  GameObject* object = scene_.findByPath(path);
  if (!object) return std::nullopt;
  if (auto centre = uiScreenCenter(*object)) return Vec2{centre->x, size().y - centre->y};
  return worldToScreen(object->transform().position());
}

// The camera takes the new size at once, so that what reads it later in this frame (script
// conversions, behaviours that fit themselves to the view) sees the new screen.
void EngineScreen::resized(int width, int height) {
  renderer_.resized(width, height);
  camera_.setScreenSize(renderer_.width(), renderer_.height());
}

}  // namespace rw
