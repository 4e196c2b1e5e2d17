#pragma once
// The rule every sound of the game follows: at the moment of its event a behaviour reads the
// sound-muted flag and sounds only while it is 0. A sound object is a copy of a template,
// spawned at the spawner's own position and rotation, that plays once and removes itself.
// The few places that sound even while sound is off pass Muting::Ignored.
namespace rw {
class AudioSource;
class GameObject;
struct TemplateRef;
}  // namespace rw

namespace rw::game {

enum class Muting {
  Honoured,  // silent while the sound-muted flag is not 0
  Ignored,   // sounds whatever the flag says
};

// True while a sound under `muting` may be made now.
bool soundAllowed(Muting muting = Muting::Honoured);

// Spawns a copy of `sound` at `spawner`'s position and rotation when soundAllowed(muting).
// Returns the copy, or nullptr when nothing was spawned. An empty template is the scene's
// mistake: it throws EmptyRefError, which the engine logs with the spawner's object and field.
GameObject* spawnSoundObject(const TemplateRef& sound, const GameObject& spawner, Muting muting = Muting::Honoured);

// Plays a behaviour's own audio source under the same rule. True when it was asked to play.
bool playSound(AudioSource& source, Muting muting = Muting::Honoured);

}  // namespace rw::game
