/*
 * Polls the mute flag every frame and switches the audio source looked up at start to match.
 */
#include "game/sound/bg_sound.hpp"

#include "game/state/game_state.hpp"

namespace rw::game {

void bgSound::start() { audio = gameObject().getComponent<AudioSource>(); }

void bgSound::update() {
  if (maincode::score == 1)
    audio->setEnabled(false);
  else if (maincode::score == 0)
    audio->setEnabled(true);
}

}  // namespace rw::game
