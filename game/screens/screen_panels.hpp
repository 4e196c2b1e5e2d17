#pragma once
// Small steps the screen controllers share.
#include <string_view>

namespace rw {
class GameObject;
}

namespace rw::game {

// Restarts the named state of the panel's animator. A panel without an animator is a mistake
// of the scene: it throws SetupError, which the engine logs with the controller's object.
void playState(GameObject& panel, std::string_view state);

}  // namespace rw::game
