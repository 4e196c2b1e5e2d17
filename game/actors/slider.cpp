/*
 * Saves the start position once, then derives each frame's height from it and the clock, so
 * rounding errors never build up.
 */
#include "game/actors/slider.hpp"

#include <cmath>

#include "platform/loop/engine.hpp"

namespace rw::game {

void Slider::start() {
  maxSpeed = 3;  // whatever the scene says
  startPosition = transform().position();
}

void Slider::update() {
  double bob = std::sin(engine().time().time() * maxSpeed);
  transform().setPosition({transform().position().x, startPosition.y + static_cast<float>(bob), 0});
}

}  // namespace rw::game
