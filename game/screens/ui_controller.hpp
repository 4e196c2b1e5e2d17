#pragma once
// The in-level controls of the canvas form. The level's canvas holds its screens as direct
// children (the play screen, the pause screen, the loading panel ...); the controller shows
// one of them at a time. Pausing here leaves time running: physics and animations go on, only
// the behaviours that read the pause flag (the tagged-target handles, the generic cutter) stop
// reacting to the player while the pause screen covers the level.
//
// Its buttons: pause and resume, back to the level screen, replay through a white fade, sound
// on and off (the button's image follows at once), and, after a win, unlock and go on to the
// level screen behind the loading screen. Every control but the sound button spawns the click
// sound `_sound` while sound is on.
#include <vector>

#include "game/screens/loading_screen.hpp"
#include "game/state/pause_flags.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/sprite_ref.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw::game {

// Holds the pause flag UIController.Value (game/state/pause_flags.hpp).
class UIController : public PauseFlagHolder {
 public:
  UIController() : PauseFlagHolder(PauseFlag::uiController) {}
  // The controller of the loaded scene, or nullptr when the scene has none.
  static UIController* Instance(const Scene& scene) {
    return static_cast<UIController*>(pauseFlagLookup(PauseFlag::uiController).find(scene));
  }

  // Set when the controls start and on every pause click; nothing reads it.
  static inline bool isPause = false;

  // Scene fields.
  Ref<Canvas> _canvas;             // its direct children are the level's screens
  LoadingScreen loading{loadingScreenRow("UIController")};  // _loadingScreen, _circle
  Ref<GameObject> _PauseScreen;    // a direct child of _canvas
  Ref<GameObject> _winScreen;      // not used by the controls
  Ref<GameObject> _startScreen;    // the play screen, a direct child of _canvas
  Ref<UIText> _time;               // not written by the controls
  Ref<UIText> _score;              // not written by the controls
  Ref<UIButton> _soundButton;      // its image shows the sound state
  std::vector<SpriteRef> _sprite;  // [0] sound on, [1] sound off
  TemplateRef _sound;              // the click sound object

  void onCreate() override;
  void onSceneLoaded() override;
  void start() override;

  // Bound to the buttons of the screens.
  void OnClickPause(bool isActive);  // true: the pause button; false: resume
  void OnClickMenu();
  void OnClickReplay();
  void OnClickSound();
  void UnlockLevel();

 protected:
  void UnlockLevels();

 private:
  // Switches every screen of the canvas off, then `screen` on.
  void EnableScreen(GameObject& screen);
  void clickSound();
  void showSound(int sprite);
};

}  // namespace rw::game
