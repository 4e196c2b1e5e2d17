#include "platform/scene/type_builder.hpp"

namespace rw {

void registerPhysics3DTypes() {}

}  // namespace rw
