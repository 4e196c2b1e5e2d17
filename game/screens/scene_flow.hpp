#pragma once
// The few rules every screen controller follows when it changes scene: the names of the two
// fixed screens, what a level scene's name says about its number, which scenes can be opened,
// and that every screen and level starts with time running.
#include <optional>
#include <string>
#include <string_view>

namespace rw::game {

inline constexpr const char* kMenuScene = "START";
inline constexpr const char* kLevelScreenScene = "LevelScreen";

// The number of a level scene: "level" followed by decimal digits ("level7" is 7). Nullopt for
// any other name ("LevelScreen", "level", "level-1", "level3b").
std::optional<int> levelNumberOfScene(std::string_view scene);

// True when `scene` names a scene of the game. Otherwise logs an error naming the control's
// owner: the player stays on the current screen, and the log says which control named it.
bool canOpenScene(const std::string& scene, std::string_view owner);

// A control that opens a level scene directly (not through a level button) makes that level
// the current one, so that its win stores its own best score and unlocks the level after it.
// Scenes that are not levels leave the current level number alone.
void enterLevelDirectly(std::string_view scene);

// Every screen and level of the game starts with time running: its controller calls this when
// its scene has loaded, so that a level left while paused by time scale is not entered frozen.
void startTimeRunning();

}  // namespace rw::game
