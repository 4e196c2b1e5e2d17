#include "platform/tools/hot_reload.hpp"

#include "platform/core/log.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw {

bool HotReload::look() {
  if (scenes_.activeName() != scene_) {
    // Another scene came (the player moved on): its files start unchanged.
    scene_ = scenes_.activeName();
    stamps_.clear();
    error_.clear();
  }
  bool changed = false;
  for (const auto& file : scenes_.activeFiles()) {
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(file, ec);
    if (ec) continue;  // an editor may be halfway through replacing it
    auto [it, added] = stamps_.try_emplace(file, stamp);
    if (!added && it->second != stamp) {
      it->second = stamp;
      changed = true;
    }
  }
  return changed;
}

bool HotReload::poll(double now) {
  if (now < nextLook_) return false;
  nextLook_ = now + kInterval;
  if (!look()) return false;
  std::string error = scenes_.reloadActive();
  if (!error.empty()) {
    if (error != error_) log::error("hot reload: " + error + " (the running scene stays)");
    error_ = error;
    return false;
  }
  error_.clear();
  log::info("hot reload: scene '" + scene_ + "' reloaded");
  look();  // templates read for the first time by the new build
  return true;
}

}  // namespace rw
