#pragma once

namespace rw {

// Registers the UI component types (the canvas and its elements) with the type registry. The engine calls it once, at start-up.
void registerUiTypes();

}  // namespace rw
