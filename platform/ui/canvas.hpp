#pragma once
// The root of a screen-space user interface. The canvas covers the whole window; its children
// (objects with UIRect, UIImage, UIText, UIButton) are laid out inside it and drawn after the
// world, canvas by canvas in sortingOrder (higher on top). Screens of a canvas are its direct
// children: counted and switched with the ordinary transform and active-flag calls.
//
// Sizes and positions of the elements are in UI units: one unit is window height /
// referenceHeight pixels, so a layout keeps its proportions when the window is resized. A
// window narrower than referenceWidth : referenceHeight (the 16:9 the screens are laid out for)
// takes its unit from the width instead, so that a row of elements laid out side by side still
// fits across it (0: always from the height).
#include "platform/core/component.hpp"

namespace rw {

class Canvas : public Component {
 public:
  float referenceHeight = 720;
  float referenceWidth = 1280;
  int sortingOrder = 0;

  // Pixels per UI unit for a window of `screenWidth` x `screenHeight` pixels.
  float pixelsPerUnit(int screenWidth, int screenHeight) const;

  void onLive(bool live) override;
  void onDetach() override;
};

}  // namespace rw
