#pragma once
// Where a UI element sits inside its parent's rectangle. Anchors are fractions of the parent
// (0..1, origin bottom-left); "size" is added to the span between the anchors, so with equal
// anchors it is the element's size and with stretched anchors it grows or shrinks the stretch;
// "position" moves the pivot away from the anchors' pivot point. Sizes and positions are UI
// units (see Canvas). Until a size is given it is 100 on an axis whose anchors meet and 0 on a
// stretched one, so anchors 0..1 alone fill the parent.
//
// An object inside a canvas without a UIRect fills its parent. The Transform's position is not
// used for the layout; its scale is (about the pivot, children included), so an animation can
// grow a panel in.
#include <limits>
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/rect.hpp"

namespace rw {

class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};

  Vec2 size() const;
  void setSize(Vec2 size) { size_ = size; }
  // The scene's "size" field.
  Vec2& sizeField() { return size_; }

  // The rectangle the element is drawn in, in screen pixels (top-left origin); nullopt while
  // the element is not shown (inactive, or not under a live canvas).
  std::optional<Rect> screenRect() const;

  void dumpState(nlohmann::json& out) const override;

 private:
  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
  Vec2 size_{kUnset, kUnset};
};

}  // namespace rw
