/*
 * Moves an object along x with the player while the player is inside the row's window, taking
 * height and depth from `LockedY` and `LockedZ`.
 */
#include "game/actors/player_follower.hpp"

#include "platform/core/log.hpp"

namespace rw::game {

const std::vector<FollowerProfile>& followerProfiles() {
  const std::vector<std::string_view> fields = {"LockedY", "LockedZ", "player", "target"};
  static const std::vector<FollowerProfile> rows = {
      {.name = "flowing", .fields = fields, .low = 1, .high = 7, .startX = -0.5f},
      {.name = "flowing1", .fields = fields, .low = 2, .high = 11.2f},
  };
  return rows;
}

void PlayerFollower::start() {
  // `flowing` starts at x = -0.5, outside its own window of 1 to 7; `flowing1` has no `startX` and
  // keeps its authored position.
  if (profile_->startX) transform().setPosition({*profile_->startX, LockedY, LockedZ});
}

void PlayerFollower::update() {
  target = transform().position();
  const GameObject* followed = player.get();
  if (!followed) return;  // a player that is gone leaves the follower where it is
  float x = followed->transform().position().x;
  if (x <= profile_->low || x >= profile_->high) return;
  // `target` was read before the move, so the log shows the x being left, not the new one.
  log::debugLine("xpos" + log::numberText(target.x));
  transform().setPosition({x, LockedY, LockedZ});
}

}  // namespace rw::game
