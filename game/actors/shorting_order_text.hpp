#pragma once
// Puts its object's renderer in front of the others of its sorting layer: sorting order 3
// before the first frame; the layer stays as authored.
#include "platform/core/behaviour.hpp"

namespace rw::game {

class ShortingOrderText : public Behaviour {
 public:
  static constexpr int kSortingOrder = 3;
  void start() override;
};

}  // namespace rw::game
