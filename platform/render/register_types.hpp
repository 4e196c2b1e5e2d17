#pragma once

namespace rw {

// Registers the world renderers, MainCamera, and the hooks that let animators fade sprites with the type registry. The engine calls it once, at start-up.
void registerRenderTypes();

}  // namespace rw
