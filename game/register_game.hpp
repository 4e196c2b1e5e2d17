#pragma once
// Registers every game behaviour with the engine's type registry.
namespace rw::game {

void registerGameTypes();

// Adds the game's own command-line options (`--level`) to the engine's command line.
void registerGameOptions();

}  // namespace rw::game
