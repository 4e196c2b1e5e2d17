// The bench: `ropeworks_bench [falling|ropes|frames|all] [runs] [scene]`. Each workload prints a
// table and "bench: ..." lines, the ones docs/performance.md quotes; a scene name limits the
// frames workload to that scene.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench.hpp"
#include "game/register_game.hpp"
#include "platform/core/log.hpp"

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "all";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (which != "all" && which != "falling" && which != "ropes" && which != "frames") {
    std::fprintf(stderr, "usage: ropeworks_bench [falling|ropes|frames|all] [runs] [scene]\n");
    return 2;
  }
  rw::log::setLevel(rw::log::Level::Warn);
  rw::game::registerGameTypes();
  if (which == "all" || which == "falling") bench::fallingBodies(runs);
  if (which == "all" || which == "ropes") bench::hangingRopes(runs);
  if (which == "all" || which == "frames") bench::frameCosts(runs, argc > 3 ? argv[3] : "");
  return 0;
}
