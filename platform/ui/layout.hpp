#pragma once
// The layout pass: where every shown element of the live canvases lands on the screen. Drawing,
// pointer hits and taps of the input script all read the same placement.
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/ui/rect.hpp"

namespace rw {

class Canvas;
class GameObject;
class UIRect;

// An axis-aligned box in pixels with the origin at the bottom-left, y up (the anchors' space).
struct LayoutBox {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
};

// The element's box inside `parent`, with UI units turned into pixels by `pixelsPerUnit`.
LayoutBox placeInParent(const LayoutBox& parent, const UIRect& rect, float pixelsPerUnit);

struct PlacedElement {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;                   // screen pixels, top-left origin, scales applied
  float pixelsPerUnit = 1;     // UI unit -> pixels here, the scales of the element and its parents included
};

// Every shown element of `canvases` on a `width` x `height` screen, in drawing order: canvases
// by sortingOrder (ties in the order given), each canvas's tree parents before children.
// `pressEffects` adds the little shrink of a pressed button (drawing wants it, hit tests not).
std::vector<PlacedElement> layoutCanvases(std::span<Canvas* const> canvases, int width, int height, bool pressEffects);

}  // namespace rw
