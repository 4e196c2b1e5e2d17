#pragma once
// The root of a screen-space user interface. The canvas covers the whole window; its children
// (objects with UIRect, UIImage, UIText, UIButton) are laid out inside it and drawn after the
// world, canvas by canvas in sortingOrder (higher on top). Screens of a canvas are its direct
// children: counted and switched with the ordinary transform and active-flag calls.
//
// Sizes and positions of the elements are in UI units: one unit is window height /
// referenceHeight pixels, so a layout keeps its proportions when the window is resized.
#include "platform/core/component.hpp"

namespace rw {

class Canvas : public Component {
 public:
  float referenceHeight = 720;
  int sortingOrder = 0;

  // Pixels per UI unit for a window `screenHeight` pixels high.
  float pixelsPerUnit(int screenHeight) const;

  void onLive(bool live) override;
  void onDetach() override;
};

}  // namespace rw
