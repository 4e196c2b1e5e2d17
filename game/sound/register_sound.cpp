/*
 * Registers the music behaviour, then one factory per profile row, so several type names share the
 * class SoundObject.
 */
#include "game/sound/register_sound.hpp"

#include <string>

#include "game/sound/bg_sound.hpp"
#include "game/sound/sound_objects.hpp"
#include "platform/core/type_builder.hpp"

namespace rw::game {

void registerSoundTypes() {
  auto& registry = TypeRegistry::instance();
  registry.add<bgSound>("bgSound");
  for (const SoundObjectProfile& profile : soundObjectProfiles()) {
    // The rows sit in a constant static vector, so the captured address stays valid.
    const SoundObjectProfile* row = &profile;
    registry.add<SoundObject>(std::string(profile.name), [row] { return std::make_unique<SoundObject>(*row); });
  }
}

}  // namespace rw::game
