#pragma once
// The game's command line: plays in a window, or headless as its own test harness
// (--headless, --scene, --frames, --input, --dump, --screenshot ...). See docs/automation.md.
namespace rw {

int runFromCommandLine(int argc, char** argv);

}  // namespace rw
