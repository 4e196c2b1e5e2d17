/*
 * Fills the rows one by one into a vector that dragPropProfiles() builds on its first call and
 * then returns by reference. The vertical rows give `bounds`, the horizontal ones `aroundCentre`,
 * and dragBounds reads whichever fits the axis.
 */
#include "game/actors/drag_prop_profile.hpp"

namespace rw::game {

namespace {

std::vector<DragPropProfile> makeProfiles() {
  using enum DragAxis;
  const std::vector<std::string_view> plain = {"dist", "sound"};
  const std::vector<std::string_view> sideways = {"dist", "sound", "sliderbase", "rt"};
  std::vector<DragPropProfile> out;
  out.push_back({.name = "DragScript", .fields = {"dist", "sound", "drag1"}, .bounds = {130, 575},
                 .hint = DragHint::HideOnDrag});
  // The upper bound lies above the authored height of 720, so dragBounds cuts it to the window: at
  // 1280 x 720 the travel is 150 to 720.
  out.push_back({.name = "DragScript4", .fields = plain, .bounds = {150, 800}, .pressSound = Muting::Ignored,
                 .log = DragLog::PointerY});
  out.push_back({.name = "DragScript5", .fields = plain, .bounds = {120, 800}, .fixedWorldX = -11.1f,
                 .log = DragLog::WorldPos});
  out.push_back({.name = "DragScript6", .fields = plain, .bounds = {400, 800}, .fixedWorldX = 41.3f,
                 .log = DragLog::WorldPos});
  out.push_back({.name = "DragScript15", .fields = plain, .bounds = {490, 700}, .pressSound = Muting::Ignored,
                 .log = DragLog::PointerY});
  // At 1280 x 720 the second band applies, giving 640 - 200 to 640 + 200, or 440 to 840. A width
  // of exactly 1200 is in no band and takes the fifth pair.
  out.push_back({.name = "DragScript9",
                 .fields = sideways,
                 .axis = Horizontal,
                 .aroundCentre = {{{-160, 160}, {-200, 200}, {-230, 230}, {-260, 260}, {-100, 100}}},
                 .log = DragLog::ScreenWidth});
  out.push_back({.name = "DragScript19",
                 .fields = sideways,
                 .axis = Horizontal,
                 .aroundCentre = {{{0, 400}, {0, 500}, {0, 600}, {0, 600}, {0, 300}}},
                 .log = DragLog::ScreenWidth});
  return out;
}

}  // namespace

const std::vector<DragPropProfile>& dragPropProfiles() {
  static const std::vector<DragPropProfile> rows = makeProfiles();
  return rows;
}

}  // namespace rw::game
