/*
 * Loads the scene "sandbox", steps it through 60 headless frames and returns 0; a load error is
 * logged and returns 2.
 */
#include "platform/app/run.hpp"

#include "platform/loop/engine.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/core/log.hpp"

namespace rw {

int runFromCommandLine(int, char**) {
  Engine engine(EngineOptions{});
  std::string err = engine.scenes().loadNow("sandbox");
  if (!err.empty()) { log::error(err); return 2; }
  for (int i = 0; i < 60; ++i) engine.frame(Engine::kHeadlessFrame);
  return 0;
}

}  // namespace rw
