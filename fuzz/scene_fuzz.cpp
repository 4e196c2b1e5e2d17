// Scene file text -> build -> one frame. Any text must end in a loaded scene or the loader's
// own error, never a crash, an abort inside the physics or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/register_game.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/scene/scene_manager.hpp"

namespace {

rw::Engine& engine() {
  static std::unique_ptr<rw::Engine> e = [] {
    rw::log::setLevel(rw::log::Level::Off);
    rw::game::registerGameTypes();
    return std::make_unique<rw::Engine>(rw::EngineOptions{});
  }();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rw::Engine& e = engine();
  std::string text(reinterpret_cast<const char*>(data), size);
  if (e.scenes().loadFromText("fuzz", text).empty()) e.frame(rw::Engine::kHeadlessFrame);
  rw::log::clearCaptured();
  return 0;
}
