#include "platform/scene/type_builder.hpp"

namespace rw {

void registerAudioTypes() {}

}  // namespace rw
