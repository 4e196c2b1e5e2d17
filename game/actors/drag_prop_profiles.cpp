#include "game/actors/drag_prop_profile.hpp"

namespace rw::game {

namespace {

std::vector<DragPropProfile> makeProfiles() {
  using enum DragAxis;
  std::vector<DragPropProfile> out;
  out.push_back({.name = "DragScript", .axis = Vertical, .bounds = {130, 575}, .hasHint = true});
  out.push_back({.name = "DragScript4", .axis = Vertical, .bounds = {150, 800}, .pressSound = Muting::Ignored,
                 .log = DragLog::PointerY});
  out.push_back({.name = "DragScript5", .axis = Vertical, .bounds = {120, 800}, .fixedWorldX = -11.1f,
                 .log = DragLog::WorldPos});
  out.push_back({.name = "DragScript6", .axis = Vertical, .bounds = {400, 800}, .fixedWorldX = 41.3f,
                 .log = DragLog::WorldPos});
  out.push_back({.name = "DragScript15", .axis = Vertical, .bounds = {490, 700}, .pressSound = Muting::Ignored,
                 .log = DragLog::PointerY});
  out.push_back({.name = "DragScript9",
                 .axis = Horizontal,
                 .aroundCentre = {{{-160, 160}, {-200, 200}, {-230, 230}, {-260, 260}, {-100, 100}}},
                 .log = DragLog::ScreenWidth,
                 .hasSliderFields = true});
  out.push_back({.name = "DragScript19",
                 .axis = Horizontal,
                 .aroundCentre = {{{0, 400}, {0, 500}, {0, 600}, {0, 600}, {0, 300}}},
                 .log = DragLog::ScreenWidth,
                 .hasSliderFields = true});
  return out;
}

}  // namespace

const std::vector<DragPropProfile>& dragPropProfiles() {
  static const std::vector<DragPropProfile> rows = makeProfiles();
  return rows;
}

}  // namespace rw::game
