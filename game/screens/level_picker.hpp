#pragma once
// The second form of level screen, `Levelselected`: each button names its level scene
// directly ("level" + its argument) and opens it behind the loading screen, with no lock test.
// Its back button and the back key return to "START". `BackButtion` quits the application on
// the back key, in any scene that carries it.
#include <string>

#include "game/screens/loading_screen.hpp"
#include "platform/core/behaviour.hpp"

namespace rw::game {

class Levelselected : public Behaviour {
 public:
  float dealy = 0;  // set to 2 before the first frame; nothing reads it
  LoadingScreen loading{loadingScreenRow("Levelselected")};  // background, text1, circle

  void onCreate() override;
  void onSceneLoaded() override;
  void start() override;
  void update() override;

  // Bound to the screen's buttons.
  void Selectlevel(std::string worldLevel);
  void back1();

  // Does nothing: this screen locks no level.
  void CheckLockedLevels() {}
  // Two seconds after it starts: sets the culling mode of the animator of the object named
  // "Level" + (counter + 1) to "cull update transforms", stores "unlock" + counter under
  // "Unlock", logs "unlock" + counter, and counts on. Nothing in the game starts it yet.
  Task stopsound();
  int unlockCounter() const { return l; }

 private:
  void save(const std::string& unlock);

  int l = 1;  // the counter of stopsound
};

class BackButtion : public Behaviour {
 public:
  void update() override;
};

}  // namespace rw::game
