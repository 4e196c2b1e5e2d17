#include "platform/scene/type_builder.hpp"

namespace rw {

void registerPhysics2DTypes() {}

}  // namespace rw
