#pragma once
// The followers of the player (`flowing`, `flowing1`): while the player's x lies strictly inside
// the member's window, the object takes the player's x at a fixed height and depth; outside it,
// the object stays where it was left. A row per member gives the window and where, if anywhere,
// the follower puts itself before its first frame.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rw::game {

struct FollowerProfile {
  std::string_view name;
  // Scene fields in declared order (register_moving.cpp knows them all).
  std::vector<std::string_view> fields;
  float low = 0, high = 0;           // the window of the player's x, both ends excluded
  std::optional<float> startX;       // placed at this x (at LockedY, LockedZ) before the first frame
};

// The members, in the order they are registered.
const std::vector<FollowerProfile>& followerProfiles();

class PlayerFollower : public Behaviour {
 public:
  explicit PlayerFollower(const FollowerProfile& profile) : profile_(&profile) {}

  float LockedY = 0;
  float LockedZ = 0;
  Ref<GameObject> player;
  Vec3 target{};  // the own position read this frame

  void start() override;
  void update() override;

 private:
  const FollowerProfile* profile_;
};

}  // namespace rw::game
