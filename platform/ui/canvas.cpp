#include "platform/ui/canvas.hpp"

#include "platform/ui/ui.hpp"

namespace rw {

float Canvas::pixelsPerUnit(int screenHeight) const {
  return referenceHeight > 0 ? static_cast<float>(screenHeight) / referenceHeight : 1.0f;
}

void Canvas::onLive(bool live) {
  Ui* ui = services().find<Ui>();
  if (!ui) return;
  if (live)
    ui->addCanvas(this);
  else
    ui->removeCanvas(this);
}

void Canvas::onDetach() {
  if (Ui* ui = services().find<Ui>()) ui->removeCanvas(this);
}

}  // namespace rw
