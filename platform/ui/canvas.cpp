/*
 * Computes the canvas scale and keeps the canvas registered with the Ui service while live.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/ui/ui.hpp"

namespace rw {

// With the default references, 960 x 1080 gives 1.5 by height and 0.75 by width; the smaller wins.
float Canvas::pixelsPerUnit(int screenWidth, int screenHeight) const {
  float unit = referenceHeight > 0 ? static_cast<float>(screenHeight) / referenceHeight : 1.0f;
  if (referenceWidth > 0) unit = std::min(unit, static_cast<float>(screenWidth) / referenceWidth);
  return unit;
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
