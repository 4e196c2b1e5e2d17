#include "game/actors/drag_prop.hpp"

#include <algorithm>
#include <cmath>

#include "game/state/pause_flags.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"

namespace rw::game {

namespace {

size_t widthBand(int width) {
  for (size_t i = 0; i < kWidthBands.size(); ++i)
    if (width > kWidthBands[i].first && width < kWidthBands[i].second) return i;
  return kWidthBands.size();
}

PixelRange scaled(PixelRange authored, double scale, int limit) {
  auto at = [&](int px) { return std::clamp(static_cast<int>(std::lround(px * scale)), 0, limit); };
  return {at(authored.low), at(authored.high)};
}

// The bounds are pixels of the camera's layout view (the whole 16:9 scene, bottom edge kept, as
// the members' pixels assume). Where the scene's play area fits the view otherwise (a 4:3 window
// shows the play area larger), they are carried to the same stretch of the level on this
// screen, still cut at its edges.
PixelRange onScreen(PixelRange layoutPixels, DragAxis axis, const Camera& camera, int limit) {
  Camera layout = camera;
  layout.setPlayArea(std::nullopt);
  if (layout.viewMin() == camera.viewMin() && layout.viewMax() == camera.viewMax()) return layoutPixels;
  const bool vertical = axis == DragAxis::Vertical;
  auto carry = [&](int px) {
    const float at = static_cast<float>(px);
    Vec3 screen = camera.worldToScreen(layout.screenToWorld(vertical ? Vec3{0, at, 0} : Vec3{at, 0, 0}));
    return std::clamp(static_cast<int>(std::lround(vertical ? screen.y : screen.x)), 0, limit);
  };
  return {carry(layoutPixels.low), carry(layoutPixels.high)};
}

}  // namespace

PixelRange dragBounds(const DragPropProfile& profile, int width, int height) {
  // The pixels grow with the picture as the camera scales it: with the height, or with the width
  // in a window narrower than 16:9 (which shows the whole 16:9 scene, taller). So a prop covers
  // the same stretch of the scene at every size.
  double scale = std::min(static_cast<double>(height) / kAuthoredHeight, static_cast<double>(width) / kAuthoredWidth);
  if (profile.axis == DragAxis::Vertical) return scaled(profile.bounds, scale, height);
  int authoredWidth = static_cast<int>(std::lround(width / scale));
  int half = authoredWidth / 2;
  PixelRange around = profile.aroundCentre[widthBand(authoredWidth)];
  return scaled({half + around.low, half + around.high}, scale, width);
}

void DragProp::onPointerDown() {
  if (isPaused(engine().scene(), PauseFlag::button)) return;
  dist = engine().camera().worldToScreen(transform().position());
  spawnSoundObject(sound, gameObject(), profile_->pressSound);
}

void DragProp::onPointerDrag() {
  if (isPaused(engine().scene(), PauseFlag::button)) return;
  // A hint that is already gone has nothing left to hide.
  if (GameObject* hint = profile_->hint == DragHint::HideOnDrag ? drag1.get() : nullptr) hint->setActive(false);
  const Camera& camera = engine().camera();
  Vec3 pointer = engine().input().mousePosition();
  const bool vertical = profile_->axis == DragAxis::Vertical;
  PixelRange range = onScreen(dragBounds(*profile_, camera.pixelWidth(), camera.pixelHeight()), profile_->axis, camera,
                              vertical ? camera.pixelHeight() : camera.pixelWidth());
  Vec3 screen = dist;
  float& along = vertical ? screen.y : screen.x;
  along = std::clamp(vertical ? pointer.y : pointer.x, static_cast<float>(range.low),
                     static_cast<float>(range.high));
  Vec3 world = camera.screenToWorld(screen);
  if (profile_->fixedWorldX) world.x = *profile_->fixedWorldX;
  writeLog(pointer, world);
  transform().setPosition(world);
}

void DragProp::writeLog(Vec3 pointer, Vec3 world) const {
  switch (profile_->log) {
    case DragLog::None: return;
    case DragLog::PointerY: log::debugLine(log::numberText(pointer.y)); return;
    case DragLog::WorldPos: log::debugLine("worldPos1" + log::numberText(world.y)); return;
    case DragLog::ScreenWidth: log::debugLine(log::numberText(engine().camera().pixelWidth())); return;
  }
}

}  // namespace rw::game
