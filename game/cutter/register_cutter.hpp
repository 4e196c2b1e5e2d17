#pragma once

namespace rw::game {

// Registers every swipe cutter member under its own name.
void registerCutterTypes();

}  // namespace rw::game
