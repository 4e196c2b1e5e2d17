/*
 * Each press reported to onGui() starts a fade of its own through Initiate::Fade.
 */
#include "game/screens/fade_trigger.hpp"

#include "game/screens/fader.hpp"
#include "platform/loop/engine.hpp"
#include "platform/ui/gui.hpp"

namespace rw::game {

void Test::onGui() {
  if (engine().gui().button({0, 0, 100, 30}, "Start")) Initiate::Fade(scene, myColor, 0.5f);
}

}  // namespace rw::game
