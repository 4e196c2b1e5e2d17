#pragma once
// The members of the drag handle family, one row each.
#include <string_view>
#include <vector>

#include "game/rope/handle_profile.hpp"

namespace rw::game {

// The members whose levels exist, in the order they are registered.
const std::vector<HandleProfile>& handleProfiles();
const HandleProfile* findHandleProfile(std::string_view name);

// The rows of each part of the family, in their own files.
std::vector<HandleProfile> singleTargetHandles();  // single_target_handles.cpp
HandleProfile targetController();                  // target_controller.cpp

// Rows written ahead of their levels; registered once a level uses them.
const std::vector<HandleProfile>& upcomingHandleProfiles();

}  // namespace rw::game
