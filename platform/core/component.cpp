/*
 * Reaches the owning object's transform and scene services, and folds the enabled flag, the
 * object's active state and pending removal into one live state, reported through onLive only when
 * it flips.
 */
#include "platform/core/component.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {

Transform& Component::transform() const { return owner_->transform(); }

Services& Component::services() const { return owner_->scene().services(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : std::string_view("?"); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !removalPending_; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  updateLive();
}

void Component::updateLive() {
  bool live = owner_ && owner_->created_ && isActiveAndEnabled() && !owner_->destroyPending();
  if (live == live_) return;
  // Stored before onLive runs, so an updateLive reached from inside the hook compares against the
  // new state.
  live_ = live;
  onLive(live);
}

void Component::dumpState(nlohmann::json&) const {}

}  // namespace rw
