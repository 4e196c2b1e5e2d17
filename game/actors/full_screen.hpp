#pragma once
// Fits a background sprite to the main camera's view when its object is created: it moves to
// the origin and scales by the factor that makes the sprite as wide as the view (landscape
// or square) or as high as it (portrait), or more where the sprite would then fall short of
// the view's other side, so that no window shows a band past the background's edge. The z
// scale becomes 0. When the window changes size
// the fit is made again from the authored scale, so a resized window never shows the
// background fitted for the old one.
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace rw::game {

class FullScreen : public Behaviour {
 public:
  void onCreate() override;
  void update() override;

 private:
  void fit();

  Vec3 authoredScale_{1, 1, 1};
  Vec2 fittedView_{};  // the view's size (world units) of the last fit
};

}  // namespace rw::game
