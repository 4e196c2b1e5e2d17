#pragma once

namespace rw {

// Registers the 3D collider types with the type registry. The engine calls it once, at start-up.
void registerPhysics3DTypes();

}  // namespace rw
