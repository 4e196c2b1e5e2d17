#include "platform/scene/type_builder.hpp"

namespace rw {

void registerUiTypes() {}

}  // namespace rw
