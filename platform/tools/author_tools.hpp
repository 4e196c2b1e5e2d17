#pragma once
// The level author's tools of a window run: hot reload of the running scene's files, and the
// overlay (F1 inspector, F2 physics, F3 frame times). Made by the engine of a desktop window
// run once the program installs them; never headless, never on a phone platform.
namespace rw {

// Names the tools' maker to the engine (see Engine::setToolsMaker). Call before making it.
void installAuthorTools();

}  // namespace rw
