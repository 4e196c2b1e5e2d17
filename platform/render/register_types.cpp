#include "platform/scene/type_builder.hpp"

namespace rw {

void registerRenderTypes() {}

}  // namespace rw
