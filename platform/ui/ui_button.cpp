#include "platform/ui/ui_button.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"

namespace rw {

UIButton::State UIButton::state() const {
  if (!interactable) return State::Disabled;
  if (held_) return State::Pressed;
  if (hovered_) return State::Hover;
  return State::Normal;
}

Color UIButton::tint() const {
  switch (state()) {
    case State::Hover: return hoverTint;
    case State::Pressed: return pressedTint;
    case State::Disabled: return disabledTint;
    default: return normalTint;
  }
}

void UIButton::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A binding may change the list (a behaviour rewiring the button); the click uses the list it began with.
  std::vector<OpBinding> bindings = onClick;
  for (const OpBinding& b : bindings) b.invoke(gameObject());
}

void UIButton::drawFaceIn(const Rect& box, float pixelsPerUnit) const {
  Color base = color;
  if (state() == State::Disabled) {
    // Most of the colour goes, so a disabled button reads as off and not as a darker one.
    float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    base = color.lerp(Color(grey, grey, grey, color.a), 0.75f);
  }
  Color t = tint();
  Color fill{std::min(1.0f, base.r * t.r), std::min(1.0f, base.g * t.g), std::min(1.0f, base.b * t.b), base.a * t.a};
  look::buttonFace(box, cornerRadius * pixelsPerUnit, fill);
}

void UIButton::dumpState(nlohmann::json& out) const { out["interactable"] = interactable; }

}  // namespace rw
