#pragma once
// The slider (`SLIDER`): a platform that bobs 1 world unit above and below its start height,
// a full bob every 2π/3 seconds (about 2.09 s), keeping the x it is given and its depth at 0.
// The player rides it through its "Slider" tag (the player's contacts). It follows the scaled
// clock, so it stands still while the time scale is 0; it reads no pause flag.
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace rw::game {

class Slider : public Behaviour {
 public:
  int maxSpeed = 0;        // radians per second of the bob; 3 from before the first frame on
  Vec3 startPosition{};    // where the slider stood before its first frame

  void start() override;
  void update() override;
};

}  // namespace rw::game
