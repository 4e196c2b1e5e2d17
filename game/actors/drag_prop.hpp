#pragma once
// A prop the player slides along one axis with a finger (`DragScript` and its family; the row
// of each member is in drag_prop_profile.hpp). The object needs a collider so that presses on
// it are reported.
//
// On a press the prop remembers where it is on the screen (`dist`) and spawns its sound object.
// Every frame the press is held, the pointer's coordinate along the member's axis, clamped to
// the member's travel, becomes the prop's; the other screen coordinate and the depth stay those
// of the press. The button panel's pause holds both the press and the drag.
//
// The travel is given in screen pixels of the 1280 x 720 window the levels are authored at. A
// window of another size keeps it where it is in the picture: the bounds scale with the
// window's height, as the view does, and a horizontal member picks its width band by the width
// the window would have at that height. So a prop travels over the same stretch of the level
// at every window size of the same shape, and never beyond the window's edges. Where a level's
// play area makes the camera show it larger than that (a 4:3 window), the bounds are carried
// to the same stretch of the level on the screen.
#include "game/actors/drag_prop_profile.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {
class UIRect;
}

namespace rw::game {

// The window the members' pixel bounds are given at.
inline constexpr int kAuthoredWidth = 1280, kAuthoredHeight = 720;

// The member's travel along its axis in pixels of a `width` x `height` window.
PixelRange dragBounds(const DragPropProfile& profile, int width, int height);

class DragProp : public Behaviour {
 public:
  explicit DragProp(const DragPropProfile& profile) : profile_(&profile) {}

  Vec3 dist;                // where the last accepted press found the prop: pixels, and depth
  TemplateRef sound;        // spawned on the press
  Ref<GameObject> drag1;    // DragScript: the hint, hidden by the first drag frame
  Ref<GameObject> sliderbase;  // DragScript9, DragScript19: not read
  Ref<UIRect> rt;              // DragScript9, DragScript19: not read

  void onPointerDown() override;
  void onPointerDrag() override;

 private:
  void writeLog(Vec3 pointer, Vec3 world) const;
  const DragPropProfile* profile_;
};

}  // namespace rw::game
