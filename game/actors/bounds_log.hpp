#pragma once
// `test111`: writes the size of its object's renderer bounds as a debug line before its first
// frame (a measuring aid for level authors; nothing reads it).
#include "platform/core/behaviour.hpp"

namespace rw::game {

class BoundsLog : public Behaviour {
 public:
  void start() override;
};

}  // namespace rw::game
