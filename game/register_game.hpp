#pragma once
// Registers every game behaviour with the engine's type registry.
namespace rw::game {

void registerGameTypes();

}  // namespace rw::game
