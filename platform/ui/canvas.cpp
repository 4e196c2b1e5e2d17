#include "platform/ui/canvas.hpp"

#include "platform/loop/engine.hpp"
#include "platform/ui/ui.hpp"

namespace rw {

float Canvas::pixelsPerUnit(int screenHeight) const {
  return referenceHeight > 0 ? static_cast<float>(screenHeight) / referenceHeight : 1.0f;
}

void Canvas::onLive(bool live) {
  if (!Engine::exists()) return;
  if (live)
    Engine::current().ui().addCanvas(this);
  else
    Engine::current().ui().removeCanvas(this);
}

void Canvas::onDetach() {
  if (Engine::exists()) Engine::current().ui().removeCanvas(this);
}

}  // namespace rw
