#pragma once
// `check`: the hook that makes the player float. While `hook` carries a spring joint (a rope
// has been laid to it) the player's body has gravity scale -0.5 and drifts upward; otherwise 1.
#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rw::game {

class FloatHook : public Behaviour {
 public:
  static constexpr float kFloating = -0.5f;
  static constexpr float kFalling = 1;

  Ref<GameObject> hook;
  Ref<GameObject> Player;

  void update() override;
};

}  // namespace rw::game
