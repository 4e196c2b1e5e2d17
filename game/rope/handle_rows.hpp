#pragma once
// Building blocks for writing the rows of the handle family (handle_profiles.cpp and the files
// beside it): numbered objects, the nine fields every member declares first, and the press and
// drag routines that several members share.
#include <string_view>
#include <vector>

#include "game/rope/handle_profile.hpp"

namespace rw::game::rows {

// The k-th object after `first`: nth(Obj::pointC, 2) is pointE, nth(Obj::line2, 1) is line3.
constexpr Obj nth(Obj first, int k) { return static_cast<Obj>(static_cast<int>(first) + k); }

// The fields every member declares first, up to `initialPosition`. Members differ only in
// whether `platform` comes before or after `catapultLineBack`.
enum class Head : uint8_t { platformFirst, previewFirst };

inline std::vector<std::string_view> fields(Head head, const std::vector<std::string_view>& rest) {
  std::vector<std::string_view> out{"maxStretch"};
  if (head == Head::platformFirst)
    out.insert(out.end(), {"platform", "catapultLineBack"});
  else
    out.insert(out.end(), {"catapultLineBack", "platform"});
  out.insert(out.end(), {"spring", "catapult", "rayToMouse", "maxStretchSqr", "drag", "initialPosition"});
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// The press routine without the drag hint: dragging on, the preview, the clamp, and the
// handle's own spring let go; some members log the squared maximum stretch after the clamp.
inline Routine pressWithoutHint(bool logStretch) {
  Routine r{{Op::dragStart}, {Op::previewSetup}, {Op::clampStart}};
  if (logStretch) r.push_back({Op::logStretch});
  r.push_back({Op::springOff});
  return r;
}

// DragMe's three switches and the move, in the base handle's order ...
inline Routine dragMeBaseOrder() {
  return {{Op::on, Obj::drag1}, {Op::off, Obj::knife}, {Op::on, Obj::reference}, {Op::follow}};
}
// ... and in the order of the multi-target handles.
inline Routine dragMeReferenceFirst() {
  return {{Op::on, Obj::reference}, {Op::on, Obj::drag1}, {Op::off, Obj::knife}, {Op::follow}};
}

// Rope settings with the attachment point in the joint holder's space, in the connected
// body's space, or neither.
inline RopeSettings anchored(float distance, float dampingRatio, float frequency, Vec2 anchor) {
  return {.distance = distance, .dampingRatio = dampingRatio, .frequency = frequency,
          .fastening = Fastening::anchor, .point = anchor};
}
inline RopeSettings connectedAnchored(float distance, float dampingRatio, float frequency, Vec2 connectedAnchor) {
  return {.distance = distance, .dampingRatio = dampingRatio, .frequency = frequency,
          .fastening = Fastening::connectedAnchor, .point = connectedAnchor};
}
inline RopeSettings unfastened(float distance, float dampingRatio, float frequency) {
  return {.distance = distance, .dampingRatio = dampingRatio, .frequency = frequency,
          .fastening = Fastening::none, .point = {0, 0}};
}

}  // namespace rw::game::rows
