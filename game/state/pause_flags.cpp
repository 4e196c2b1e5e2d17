/*
 * Finds the holder of a pause flag in a scene and caches it per flag, so repeated isPaused() calls
 * need no new search. Each lookup links itself into a list when constructed, which is how
 * resetAll() reaches them.
 */
#include "game/state/pause_flags.hpp"

#include "platform/core/scene.hpp"

namespace rw::game {

namespace {
PauseFlagLookup* everyLookup = nullptr;
}  // namespace

PauseFlagLookup::PauseFlagLookup(PauseFlag flag) : flag_(flag), next_(everyLookup) { everyLookup = this; }

PauseFlagHolder* PauseFlagLookup::find(const Scene& scene) {
  // A holder already marked for destruction is passed over, so its old flag value is not reported.
  if (PauseFlagHolder* cached = cache_.get(); cached && !cached->gameObject().destroyPending()) return cached;
  cache_.reset();
  for (PauseFlagHolder* holder : scene.findObjectsOfType<PauseFlagHolder>())
    if (holder->held() == flag_) {
      cache_ = holder;
      break;
    }
  // Still empty when no holder matched, so the next call searches again.
  return cache_.get();
}

void PauseFlagLookup::resetAll() {
  for (PauseFlagLookup* l = everyLookup; l; l = l->next_) l->reset();
}

PauseFlagLookup& pauseFlagLookup(PauseFlag flag) {
  static PauseFlagLookup button(PauseFlag::button);
  static PauseFlagLookup uiController(PauseFlag::uiController);
  return flag == PauseFlag::uiController ? uiController : button;
}

bool isPaused(const Scene& scene, PauseFlag flag) {
  if (flag == PauseFlag::none) return false;
  PauseFlagHolder* holder = pauseFlagLookup(flag).find(scene);
  return holder && holder->Value();
}

}  // namespace rw::game
