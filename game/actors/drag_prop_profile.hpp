#pragma once
// What tells one draggable prop from another: a row per member of the family (`DragScript`,
// `DragScript4`, `DragScript5`, `DragScript6`, `DragScript15` slide up and down; `DragScript9`,
// `DragScript19` slide left and right). The mechanism (drag_prop.hpp) is the same for all; the
// rows give each member's declared fields, axis, travel, sound rule and debug line; a row states
// only what differs from `DragScript`.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/sound/sound_object.hpp"

namespace rw::game {

enum class DragAxis { Vertical, Horizontal };

// The debug line a member writes every drag frame.
enum class DragLog {
  None,
  PointerY,     // the pointer's y in pixels
  WorldPos,     // "worldPos1" followed by the world y the prop is put at
  ScreenWidth,  // the screen's width in pixels
};

// What a member does with its hint `drag1`.
enum class DragHint {
  None,        // declares none
  HideOnDrag,  // switched off by every drag frame
};

// A stretch of screen pixels, both ends included.
struct PixelRange {
  int low = 0;
  int high = 0;
  bool operator==(const PixelRange&) const = default;
};

// The horizontal members' travel depends on the screen's width, in these bands (both ends
// excluded); any other width takes the last entry of a member's table.
inline constexpr std::array<std::pair<int, int>, 4> kWidthBands = {{{1000, 1200}, {1200, 1400}, {1400, 1600}, {1600, 2000}}};

struct DragPropProfile {
  std::string_view name;
  // Scene fields in declared order (register_gadgets.cpp knows them all).
  std::vector<std::string_view> fields;
  DragAxis axis = DragAxis::Vertical;
  // Vertical members: the travel of the pointer's y, in pixels of the authored window.
  PixelRange bounds;
  // Horizontal members: the travel of the pointer's x around half the screen's width, per width
  // band of kWidthBands and then for any other width.
  std::array<PixelRange, 5> aroundCentre{};
  // Put at this world x from the first drag frame on.
  std::optional<float> fixedWorldX;
  Muting pressSound = Muting::Honoured;
  DragLog log = DragLog::None;
  DragHint hint = DragHint::None;
};

// The members, in the order they are registered.
const std::vector<DragPropProfile>& dragPropProfiles();

}  // namespace rw::game
