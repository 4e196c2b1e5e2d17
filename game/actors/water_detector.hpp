#pragma once
// `WaterDetector`: a trigger on a child of a water surface (the parent carries the
// WaterSurface2D). A body entering it splashes the surface at the detector's own x with a
// force of (its vertical velocity x its mass) / 40, so a body falling in pushes the water down.
// A collider whose own object has no Body2D makes no splash.
#include "platform/core/behaviour.hpp"

namespace rw::game {

class WaterDetector : public Behaviour {
 public:
  static constexpr float kForceDivisor = 40;

  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace rw::game
