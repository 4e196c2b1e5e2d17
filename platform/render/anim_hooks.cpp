#include "platform/anim/color_alpha_hook.hpp"
#include "platform/render/sprite.hpp"

namespace rw {

// Animators fade sprites through their colour's alpha.
void registerRenderAnimHooks() { addAlphaHook(colorAlphaHook<Sprite>()); }

}  // namespace rw
