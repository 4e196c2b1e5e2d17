/*
 * Resolves an element's size where none was given, and asks the scene's UI where the element is
 * drawn.
 */
#include "platform/ui/ui_rect.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ui/ui.hpp"

namespace rw {

Vec2 UIRect::size() const {
  // NaN marks an axis as unset, which leaves 0 usable as a real size.
  auto axis = [](float given, float lo, float hi) { return std::isnan(given) ? (lo == hi ? 100.0f : 0.0f) : given; };
  return {axis(size_.x, anchorMin.x, anchorMax.x), axis(size_.y, anchorMin.y, anchorMax.y)};
}

std::optional<Rect> UIRect::screenRect() const {
  Ui* ui = services().find<Ui>();
  if (!ui) return std::nullopt;
  return ui->screenRectOf(gameObject());
}

void UIRect::dumpState(nlohmann::json& out) const {
  if (auto r = screenRect()) out["screenRect"] = {r->x, r->y, r->w, r->h};
}

}  // namespace rw
