#pragma once
// The level screen, the scene "LevelScreen": one `LevelSelection` per level button and the
// screen's controller `LevelConrtoller`.
//
// A level button is a world object with a collider. Before its first frame it hides the
// loading screen and decides once whether it is open: a button numbered n is open exactly when
// n <= the stored "Level"; an open one shows its number label `_number`, a locked one its lock
// image `_locaked`. Pressing an open button makes its number the current level number and
// loads its scene `loadLevel` behind the loading screen; a press on a locked one is ignored,
// and a level whose scene does not exist yet is logged and leaves the player on the screen.
//
// The controller shows the total of the stored best scores of levels 0 to 39 each time it is
// switched on (counting with the current level number, which it leaves at 39), and returns to
// "START" on its back button or the back key.
#include <string>

#include "game/screens/loading_screen.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw::game {

class LevelSelection : public Behaviour {
 public:
  int levelNumber = 0;
  std::string loadLevel;
  LoadingScreen loading{loadingScreenRow("LevelSelection")};  // background, text1, circle
  float dealy = 0;          // set to 2 before the first frame; nothing reads it
  bool isUnlocked = false;  // decided before the first frame
  Ref<GameObject> _locaked; // lock image
  Ref<GameObject> _number;  // number label

  void start() override;
  void onPointerDown() override { OnClickLevel(); }

  void OnClickLevel();
};

class LevelConrtoller : public Behaviour {
 public:
  static constexpr int kLevels = 40;  // levels 0 to 39 count towards the total

  Ref<UIText> _bestScore;

  int total() const { return totalscore; }

  void onSceneLoaded() override;
  void onEnable() override;
  void update() override;

  void OnClickBack();

 private:
  int totalscore = 0;
};

}  // namespace rw::game
