#pragma once
// The in-level button panels: `Button`, the full panel, and the reduced `Button2` and
// `Button3`. A panel pauses the level by stopping time (time scale 0, pause panel shown),
// replays it (a colour fade, or a plain reload), goes on to the next scene after a win (with
// the unlock rule), returns to the level screen, and toggles sound.
//
// The three are one mechanism, ButtonPanel; a row of buttonPanelProfiles() says what a member
// does differently (sound, click sounds, back key, replay, next level, its fields and
// operations). `Button` holds the pause flag Button.Value that the handles, cutters, props and
// bombs read (game/state/pause_flags.hpp); a level with only a Button2 or Button3 has no
// Button for them, and reads as not paused.
#include <string>
#include <string_view>
#include <vector>

#include "game/screens/loading_screen.hpp"
#include "game/state/pause_flags.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/ui/sprite_ref.hpp"
#include "platform/ui/ui_image.hpp"

namespace rw::game {

enum class PanelBackKey {
  ToMenu,   // loads "START" at once
  Quit,     // quits the application
  Nothing,
};

enum class PanelReplay {
  Fade,    // the colour fade to `scene` in `myColor`, damping 2
  Reload,  // the active scene again by its build index, at once
};

enum class PanelNext {
  UnlockBehindLoadingScreen,  // unlock rule, then `levelToLoad` behind the loading screen
  UnlockToLevelScreen,        // unlock rule, then "LevelScreen" at once
  ToLevelScreen,              // "LevelScreen" at once; nothing is unlocked
};

// Defaults are those of the full panel, `Button`; the reduced panels' rows say what differs.
struct ButtonPanelProfile {
  std::string_view name;
  // Scene fields and bound operations, in declared order.
  std::vector<std::string_view> fields;
  std::vector<std::string_view> ops;
  bool soundControls = true;   // reads "Sound" at creation, keeps the sound button's image, has audio()
  bool clickSounds = true;     // spawns `buton` at every control while sound is on
  bool loadingScreen = true;   // owns the loading-screen objects, hidden before the first frame
  bool keepsLevelName = true;  // sets currentLevel before the first frame
  bool keepsPauseFlag = true;  // pause() toggles the flag that Value() reads
  PanelBackKey backKey = PanelBackKey::ToMenu;
  PanelReplay replay = PanelReplay::Fade;
  PanelNext next = PanelNext::UnlockBehindLoadingScreen;
  bool logsNext = true;        // nxtbtn() writes "next Level" and "unlocaked level"
};

// Button, Button2, Button3, in this order.
const std::vector<ButtonPanelProfile>& buttonPanelProfiles();
const ButtonPanelProfile& buttonPanelProfile(std::string_view name);

class ButtonPanel : public PauseFlagHolder {
 public:
  // `held`: the flag the Instance lookups find this panel by (only Button's is looked up).
  ButtonPanel(const ButtonPanelProfile& profile, PauseFlag held);

  // Scene fields (each member registers those of its row).
  std::string scene;          // the scene the replay fade loads
  Color myColor = Color::black();
  SpriteRef image1;           // the sound button while sound is on
  SpriteRef image2;           // ... while sound is off
  Ref<GameObject> pausemanger;  // the pause panel
  Ref<GameObject> audioon;      // the sound button, an object with a UIImage
  TemplateRef buton;            // the click sound object
  std::string levelToLoad;      // the scene of the next-level control
  LoadingScreen loading{loadingScreenRow("Button")};  // background, circle, text1
  // Declared by the panels, read by nothing.
  bool audio1 = false;
  std::vector<Ref<AudioSource>> allAudioSources;
  int worldIndex = 0;
  int levelIndex = 0;
  Ref<UIImage> damageImage;
  float flashSpeed = 5;
  Color flashColour{1, 0, 0, 0.1f};
  bool damaged = false;

  const ButtonPanelProfile& profile() const { return *profile_; }

  void onCreate() override;
  void onSceneLoaded() override;
  void start() override;
  void update() override;

  // Bound to the panel's buttons.
  void replay1();
  void replay2();  // replay that also toggles the pause
  void pause();
  void nxtbtn();
  void nxtbtn1();  // to the level screen, toggling the pause
  void audio();

 protected:
  std::string currentLevel;  // the active scene's name; nothing reads it

 private:
  void clickSound();
  void replay();
  void UnlockLevels();
  void showSoundState();

  const ButtonPanelProfile* profile_;
};

class Button : public ButtonPanel {
 public:
  explicit Button(const ButtonPanelProfile& profile = buttonPanelProfile("Button"))
      : ButtonPanel(profile, PauseFlag::button) {}
  // The Button of the loaded scene, or nullptr when the scene has none.
  static Button* Instance(const Scene& scene) {
    return static_cast<Button*>(pauseFlagLookup(PauseFlag::button).find(scene));
  }
};

// Keeps a flag of its own (nothing outside it reads it) and finds the scene's Button through
// a cache of its own.
class Button2 : public ButtonPanel {
 public:
  explicit Button2(const ButtonPanelProfile& profile = buttonPanelProfile("Button2"))
      : ButtonPanel(profile, PauseFlag::none) {}
  static Button* Instance(const Scene& scene) { return static_cast<Button*>(instance.find(scene)); }

 private:
  static inline PauseFlagLookup instance{PauseFlag::button};
};

class Button3 : public ButtonPanel {
 public:
  explicit Button3(const ButtonPanelProfile& profile = buttonPanelProfile("Button3"))
      : ButtonPanel(profile, PauseFlag::none) {}
};

}  // namespace rw::game
