#include "game/register_game.hpp"
#include "platform/cli/run.hpp"
#include "platform/tools/author_tools.hpp"

// The engine library knows nothing of the game; the program puts the two together.
int main(int argc, char** argv) {
  rw::game::registerGameTypes();
  rw::game::registerGameOptions();
  rw::installAuthorTools();  // window runs on the desktop only
  return rw::runFromCommandLine(argc, argv);
}
