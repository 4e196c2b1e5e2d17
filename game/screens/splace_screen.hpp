#pragma once
// The main menu, the scene "START": a start panel with the menu's buttons, and three animated
// panels over it (settings, about, exit confirmation) that open with one animator state and
// close with another; a closing panel is switched off 0.2 seconds (scaled) after its closing
// state starts, which gives the animation that long to play. Sound on/off swaps the sound
// button's image and is saved. Play opens the level screen behind the loading screen, in the
// menu's form: only the spinner `circle` is switched on, with the caption on `_loadingText`.
// The back key opens the exit panel; its yes button quits.
//
// The panels' animators carry the states "setting_animatio" / "settingoff",
// "abouton1" / "aboutoff" and "exiton" / "exitoff".
#include <vector>

#include "game/screens/loading_screen.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/sprite_ref.hpp"

namespace rw::game {

class SplaceScreen : public Behaviour {
 public:
  LoadingScreen loading{loadingScreenRow("SplaceScreen")};  // _loadingScreen, circle, _loadingText
  Ref<GameObject> _settingScreen;
  Ref<GameObject> _aboutUsScreen;
  Ref<GameObject> _exitScreen;
  Ref<GameObject> _startScreen;
  Ref<GameObject> _musicButton;    // carries the UIImage that shows the sound state
  std::vector<SpriteRef> _sprite;  // [0] sound on, [1] sound off

  void onCreate() override;
  void onSceneLoaded() override;
  void start() override;
  void update() override;

  // Bound to the menu's buttons.
  void OnClickPlay();
  void OnClickSetting(bool isActive);
  void OnClickAboutUS(bool isActive);
  void ExitYes();
  void ExitNo();
  void OnClickSound();

 private:
  // Opens a panel (switch on, then its opening state) or closes it (closing state, then off
  // 0.2 seconds later).
  void openPanel(GameObject& panel, const char* state);
  void closePanel(GameObject& panel, const char* state);
  Task DeactivePanel(Ref<GameObject> panel);
  void showSound(int sprite);
};

}  // namespace rw::game
