#pragma once

namespace rw::game {

// The colour fade, its try-out button, the loading spinner's look and the try-out scenes' owner.
void registerSceneChangeTypes();

}  // namespace rw::game
