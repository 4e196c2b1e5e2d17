#pragma once

namespace rw::game {

// Registers the bombs and the draggable props, each member under its own name.
void registerGadgetTypes();

}  // namespace rw::game
