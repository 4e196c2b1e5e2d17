#pragma once

namespace rw::game {

void registerScreenTypes();

}  // namespace rw::game
