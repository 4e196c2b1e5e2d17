/*
 * Registers one handle type per profile, then `PlayerController`, which is a class of its own
 * without a profile.
 */
#include "game/rope/register_rope.hpp"

#include "game/rope/handle_fields.hpp"
#include "game/rope/handle_profiles.hpp"
#include "game/rope/player_controller.hpp"

namespace rw::game {

void registerRopeTypes() {
  for (const HandleProfile& profile : handleProfiles()) registerHandle(profile);
  registerPlayerController();
}

}  // namespace rw::game
