#include "platform/scene/type_builder.hpp"

namespace rw {

void registerAnimTypes() {}

}  // namespace rw
