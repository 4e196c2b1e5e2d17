#pragma once
namespace rw::game {

// Registers each drag handle member of handleProfiles() under its own name.
void registerRopeTypes();

}  // namespace rw::game
