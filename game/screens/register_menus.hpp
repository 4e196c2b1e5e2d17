#pragma once

namespace rw::game {

// The main menu, the level screens, the in-level controls and the button panels.
void registerMenuTypes();

}  // namespace rw::game
