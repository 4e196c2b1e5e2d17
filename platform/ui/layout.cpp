/*
 * Turns canvas trees into a flat, back-to-front list of screen rectangles. layoutCanvases sorts
 * the canvases and hands each live outermost one to a Walker, which goes down the tree depth
 * first. Two things travel down separately: the unscaled box, from which children are placed, and
 * a Visual that gathers the scales. They meet only in emit, so a scale changes how a subtree
 * appears without changing how its anchors resolve.
 */
#include "platform/ui/layout.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_rect.hpp"

namespace rw {

// The size adds to the span between the anchors. With a parent 1000 wide, anchors both at 0.5,
// pivot 0.5, size 200, position 10 and 2 pixels per unit, the box runs from 320 to 720. With
// anchors 0 and 1, a size of -20 leaves a width of 960.
LayoutBox placeInParent(const LayoutBox& parent, const UIRect& r, float pixelsPerUnit) {
  Vec2 span = parent.size();
  Vec2 a{parent.min.x + span.x * r.anchorMin.x, parent.min.y + span.y * r.anchorMin.y};
  Vec2 b{parent.min.x + span.x * r.anchorMax.x, parent.min.y + span.y * r.anchorMax.y};
  Vec2 size = (b - a) + r.size() * pixelsPerUnit;
  Vec2 pivotAt{a.x + (b.x - a.x) * r.pivot.x, a.y + (b.y - a.y) * r.pivot.y};
  pivotAt += r.position * pixelsPerUnit;
  Vec2 min{pivotAt.x - size.x * r.pivot.x, pivotAt.y - size.y * r.pivot.y};
  return {min, min + size};
}

namespace {

// Maps the unscaled layout onto the screen: p -> offset + scale * p, per axis.
struct Visual {
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};
  Vec2 apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  // This mapping after a scale of `s` about `pivot` (in the unscaled layout).
  Visual scaledAbout(Vec2 pivot, Vec2 s) const {
    // The offset keeps the pivot still: scaling by 0.5 about 100 gives offset 50, and 50 + 0.5 *
    // 100 is 100 again. The new scale applies first, then the parent's mapping.
    Visual local{s, {pivot.x * (1 - s.x), pivot.y * (1 - s.y)}};
    return {{scale.x * local.scale.x, scale.y * local.scale.y}, apply(local.offset)};
  }
};

class Walker {
 public:
  Walker(int height, bool pressEffects, std::vector<PlacedElement>& out)
      : height_(static_cast<float>(height)), pressEffects_(pressEffects), out_(out) {}

  void canvas(const Canvas& c, float width) {
    canvas_ = &c;
    unit_ = c.pixelsPerUnit(static_cast<int>(width), static_cast<int>(height_));
    LayoutBox screen{{0, 0}, {width, height_}};
    // The canvas object takes the whole screen, and its own transform scale is not applied.
    emit(c.gameObject(), screen, Visual{});
    for (Transform* child : c.transform().children()) element(child->gameObject(), screen, Visual{});
  }

 private:
  void element(GameObject& o, const LayoutBox& parent, const Visual& parentVisual) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.activeSelf() || o.destroyPending()) return;
    const UIRect* r = o.getComponent<UIRect>();
    // An object without a UIRect passes its parent's box on unchanged and scales about the middle.
    LayoutBox box = r ? placeInParent(parent, *r, unit_) : parent;
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    Vec2 pivotAt{box.min.x + box.size().x * pivot.x, box.min.y + box.size().y * pivot.y};
    Vec2 s = o.transform().localScale().xy();
    // The press scale joins the visual, so a button's children shrink along with it.
    if (pressEffects_)
      if (const UIButton* b = o.getComponent<UIButton>()) s = s * b->pressScale();
    Visual visual = parentVisual.scaledAbout(pivotAt, s);
    emit(o, box, visual);
    for (Transform* child : o.transform().children()) element(child->gameObject(), box, visual);
  }

  void emit(GameObject& o, const LayoutBox& box, const Visual& visual) {
    Vec2 a = visual.apply(box.min), b = visual.apply(box.max);
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    // Flips y for the top-left origin: on a 720 high screen, a box from 100 to 200 gets y 520.
    out_.push_back({&o, canvas_, Rect{left, height_ - top, right - left, top - bottom}, unit_ * std::abs(visual.scale.y)});
  }

  float height_;
  bool pressEffects_;
  std::vector<PlacedElement>& out_;
  const Canvas* canvas_ = nullptr;
  float unit_ = 1;
};

// A canvas below another live canvas is laid out as a plain element of the outer one.
bool nestedInCanvas(const Canvas& c) {
  // Looks through all ancestors, since plain objects may sit between two canvases. An outer canvas
  // that is not active and enabled does not count, so the inner one can then be a root itself.
  for (Transform* t = c.transform().parent(); t; t = t->parent())
    if (const Canvas* outer = t->gameObject().getComponent<Canvas>(); outer && outer->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace

std::vector<PlacedElement> layoutCanvases(std::span<Canvas* const> canvases, int width, int height, bool pressEffects) {
  std::vector<Canvas*> order(canvases.begin(), canvases.end());
  std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<PlacedElement> out;
  Walker walker(height, pressEffects, out);
  for (const Canvas* c : order)
    if (c->isActiveAndEnabled() && !nestedInCanvas(*c)) walker.canvas(*c, static_cast<float>(width));
  return out;
}

}  // namespace rw
