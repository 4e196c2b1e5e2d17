#pragma once
// The members of the drag handle family, one row each.
#include <string_view>
#include <vector>

#include "game/rope/handle_profile.hpp"

namespace rw::game {

// Every member of the family, in the order they are registered.
const std::vector<HandleProfile>& handleProfiles();
const HandleProfile* findHandleProfile(std::string_view name);

// The rows of each part of the family, in their own files.
std::vector<HandleProfile> singleTargetHandles();  // single_target_handles.cpp
std::vector<HandleProfile> twoTargetHandles();     // two_target_handles.cpp
std::vector<HandleProfile> multiTargetHandles();   // multi_target_handles.cpp
HandleProfile targetController();                  // target_controller.cpp

}  // namespace rw::game
