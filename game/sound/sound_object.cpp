/*
 * Checks the mute flag once, at the moment a sound is asked for; nothing here stops a sound
 * already begun when the flag changes.
 */
#include "game/sound/sound_object.hpp"

#include "game/state/game_state.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/loop/engine.hpp"
#include "platform/core/field_codec.hpp"

namespace rw::game {

bool soundAllowed(Muting muting) { return muting == Muting::Ignored || maincode::score == 0; }

GameObject* spawnSoundObject(const TemplateRef& sound, const GameObject& spawner, Muting muting) {
  // Comes before the template is used, so an empty one goes unnoticed while muted.
  if (!soundAllowed(muting)) return nullptr;
  const Transform& at = spawner.transform();
  return Engine::of(spawner).spawn(sound, at.position(), at.rotation());
}

bool playSound(AudioSource& source, Muting muting) {
  if (!soundAllowed(muting)) return false;
  source.play();
  return true;
}

}  // namespace rw::game
