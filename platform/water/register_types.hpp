#pragma once

namespace rw {

// Registers the water surface component with the type registry. The engine calls it once, at start-up.
void registerWaterTypes();

}  // namespace rw
