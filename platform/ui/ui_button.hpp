#pragma once
// A clickable element: a press and a release over the same button is a click, which calls every
// binding of "onClick" in order. A press over a button is the UI's, so the world does not get it.
// A button that is not interactable, or sits under a switched-off parent, does nothing.
//
// Looks: with a UIImage on the same object the button tints that image by its state (normal,
// hover, pressed, disabled); without one it draws its own raised, rounded face in "color".
// While pressed it shrinks a little, its children (the label) with it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/look.hpp"
#include "platform/ui/rect.hpp"

namespace rw {

class UIButton : public Component {
 public:
  std::vector<OpBinding> onClick;
  bool interactable = true;
  Color color = look::kButtonFill;  // the face drawn when the object has no UIImage
  float cornerRadius = 14;          // UI units, for that face
  Color normalTint = Color::white();
  Color hoverTint{1.06f, 1.06f, 1.06f, 1};
  Color pressedTint{0.80f, 0.80f, 0.80f, 1};
  Color disabledTint{0.85f, 0.85f, 0.85f, 0.6f};  // over a greyed face; the label fades with it
  float pressedScale = 0.95f;

  enum class State { Normal, Hover, Pressed, Disabled };
  State state() const;
  Color tint() const;
  // The shrink of the press (1 when not pressed).
  float pressScale() const { return state() == State::Pressed ? pressedScale : 1.0f; }

  // Runs the bindings now, as a click does (nothing when not interactable or not live).
  void click();

  // Draws the button's own face (used when the object has no UIImage).
  void drawFaceIn(const Rect& box, float pixelsPerUnit) const;

  void dumpState(nlohmann::json& out) const override;

 private:
  friend class Ui;
  bool hovered_ = false;
  bool held_ = false;  // pressed on this button and the pointer is still over it
};

}  // namespace rw
