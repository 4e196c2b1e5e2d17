// Layout: anchors, pivots and offsets place an element inside its parent; a resize keeps the
// layout's proportions; transform scales grow an element about its pivot with its children.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/renderer.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/ui_rect.hpp"
#include "tests/ui/ui_probe.hpp"

namespace rw::test {
namespace {

// The layout works in floats with scales such as 0.8, so edges are compared to a hundredth of a
// pixel instead of exactly.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
  EXPECT_NEAR(got.h, want.h, 0.01f);
}

void expectBox(const LayoutBox& got, const LayoutBox& want) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
  EXPECT_NEAR(got.max.x, want.max.x, 0.01f);
  EXPECT_NEAR(got.max.y, want.max.y, 0.01f);
}

// The anchors span an area of the parent, size is added to that span, and position moves the
// pivot. "Stretched with a margin" gives 1280 - 40 = 1240 wide, from 20 to 1260. With 2 pixels per
// unit, the offset (10, -5) puts the pivot at (640 + 20, 360 - 10) = (660, 350), and 100 x 50
// becomes 200 x 100.
TEST(UiLayout, AnchorsPivotAndOffsetPlaceAnElementInItsParentAndSizeDefaultsToTheAnchors) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    float pixelsPerUnit;
    LayoutBox want;  // bottom-left origin
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1, {{540, 310}, {740, 410}}},
      {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, 1, {{1160, 650}, {1260, 700}}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 1, {{20, 20}, {1260, 700}}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, 1, {{0, 0}, {1280, 80}}},
      {"units scale, offsets too", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, -5}, {100, 50}, 2, {{660, 350}, {860, 450}}},
  };
  // These rows never call setSize, so each axis picks its own default: 100 units where the two
  // anchors meet, the full span where they differ. "Stretched across only" shows both at once,
  // 1280 wide and 100 high.
  struct Default {
    const char* name;
    Vec2 anchorMin, anchorMax;
    LayoutBox want;
  } defaults[] = {
      {"point anchors: 100 x 100", {0.5f, 0.5f}, {0.5f, 0.5f}, {{590, 310}, {690, 410}}},
      {"stretched: fills the parent", {0, 0}, {1, 1}, {{0, 0}, {1280, 720}}},
      {"stretched across only", {0, 0.5f}, {1, 0.5f}, {{0, 310}, {1280, 410}}},
  };
  LayoutBox screen{{0, 0}, {1280, 720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.position = c.position;
    r.setSize(c.size);
    expectBox(placeInParent(screen, r, c.pixelsPerUnit), c.want);
  }
  for (const Default& d : defaults) {
    SCOPED_TRACE(d.name);
    UIRect r;
    r.anchorMin = d.anchorMin;
    r.anchorMax = d.anchorMax;
    expectBox(placeInParent(screen, r, 1), d.want);
  }
}

class UiLayoutTest : public UiTest {};

TEST_F(UiLayoutTest, AResizeKeepsACentredElementCentredAndCornersInTheirCorners) {
  load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "UIRect", "size": [400, 300]}], "children": [
      {"name": "Close", "components": [{"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                        "pivot": [1, 1], "position": [-10, -10], "size": [40, 40]}]}]},
    {"name": "Score", "components": [{"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1],
                                      "pivot": [0, 1], "position": [20, -20], "size": [200, 50]}]}]}]})");
  // Both dereferences need a value: the object must have a UIRect and be shown, or there is no
  // rect to read.
  auto rectOf = [&](const char* path) { return *object(path).getComponent<UIRect>()->screenRect(); };
  struct Size {
    int w, h;
  } sizes[] = {{1280, 720}, {640, 360}, {1920, 720}, {1024, 768}, {720, 1280}};
  for (Size s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    // No frame is run between the resize and the reads below, so the rects must already follow the
    // new size when they are asked for.
    engine().renderer().resized(s.w, s.h);
    // UI units follow the height, or the width where the window is narrower than 16:9.
    float k = std::min(s.h / 720.0f, s.w / 1280.0f);
    Rect panel = rectOf("Canvas/Panel");
    // At 1024 x 768, k is min(1.067, 0.8) = 0.8, so the panel is 320 x 240 with its corner at (512
    // - 160, 384 - 120) = (352, 264).
    expectRect(panel, {s.w / 2.0f - 200 * k, s.h / 2.0f - 150 * k, 400 * k, 300 * k});
    // Screen rects count y downwards while layout offsets count it upwards, so the offset of -10
    // becomes +10 here. The left edge is 50 units from the panel's right: the 10 inset plus the 40
    // width.
    expectRect(rectOf("Canvas/Panel/Close"), {panel.x + panel.w - 50 * k, panel.y + 10 * k, 40 * k, 40 * k});
    expectRect(rectOf("Canvas/Score"), {20 * k, 20 * k, 200 * k, 50 * k});
    Vec2 c = *uiScreenCenter(object("Canvas/Panel"));
    EXPECT_NEAR(c.x, s.w / 2.0f, 0.01f);
    EXPECT_NEAR(c.y, s.h / 2.0f, 0.01f);
  }
}

TEST_F(UiLayoutTest, TransformScaleGrowsAnElementAboutItsPivotWithItsChildren) {
  load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "scale": [0.5, 0.5], "components": [{"type": "UIRect", "size": [400, 200]}], "children": [
      {"name": "Fill"}]}]}]})");
  // The pivot is the panel's centre by default, so 400 x 200 at half scale shrinks evenly around
  // (640, 360) to 200 x 100.
  Rect half{640 - 100, 360 - 50, 200, 100};
  expectRect(*engine().ui().screenRectOf(object("Canvas/Panel")), half);
  // Fill has no scale of its own; it matches the halved panel only if the parent's scale is passed
  // down.
  expectRect(*engine().ui().screenRectOf(object("Canvas/Panel/Fill")), half);  // no UIRect: fills its parent
}

}  // namespace
}  // namespace rw::test
