#pragma once
// The game's command line: plays in a window, or headless as its own test harness
// (--headless, --scene, --frames, --input, --dump, --screenshot ...). See docs/automation.md.
// The caller registers the game's behaviour types first (scene files name them).
// Returns the process exit code: 0 for a run that completed, 2 for a bad option, scene or
// input script (nothing ran), 1 when a requested output (dump, screenshot) could not be made.
namespace rw {

int runFromCommandLine(int argc, char** argv);

}  // namespace rw
