#include "platform/anim/animation.hpp"

namespace rw {

void Animation::update(float) {}

}  // namespace rw
