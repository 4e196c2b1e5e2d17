#pragma once

namespace rw {

// Registers the 2D physics component types (the body, the colliders, the spring joint) with the type registry. The engine calls it once, at start-up.
void registerPhysics2DTypes();

}  // namespace rw
