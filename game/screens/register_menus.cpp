/*
 * Tells the type registry about the menu, level-screen and in-level controllers by binding string
 * names to their fields and operations. Owners of a loading screen take the names of its parts
 * from their row of loadingScreenRows(), so those names are kept in one place. The button panels
 * go another way: one shared family lists the members of ButtonPanel, and three types are added
 * from it, each with its own profile row, which checkPanel tests.
 */
#include "game/screens/register_menus.hpp"

#include <algorithm>
#include <string>

#include "game/screens/button.hpp"
#include "game/screens/level_picker.hpp"
#include "game/screens/level_selection.hpp"
#include "game/screens/splace_screen.hpp"
#include "game/screens/ui_controller.hpp"
#include "platform/core/member_binder.hpp"
#include "platform/ui/field_codecs.hpp"

namespace rw::game {

namespace {

using PanelBinder = MemberBinder<ButtonPanel, ButtonPanelProfile>;

// What a panel's row switches on must be among its fields.
void checkPanel(const ButtonPanelProfile& row, Problems& problems) {
  // Adds one problem for each missing name instead of stopping at the first, and skips the group
  // when its condition is false. A row with sound controls that lists image1 and image2 but not
  // audioon gets the single message "the sound controls needs the field 'audioon'".
  auto needs = [&](bool when, std::initializer_list<std::string_view> fields, const char* what) {
    if (!when) return;
    for (std::string_view f : fields)
      if (std::find(row.fields.begin(), row.fields.end(), f) == row.fields.end())
        problems.push_back(std::string(what) + " needs the field '" + std::string(f) + "'");
  };
  const LoadingScreenRow& loading = loadingScreenRow("Button");
  // Asked of each row, since this need depends on no switch in the profile.
  needs(true, {"pausemanger"}, "pause()");
  needs(row.soundControls, {"image1", "image2", "audioon"}, "the sound controls");
  needs(row.clickSounds, {"buton"}, "the click sounds");
  // The names come from the "Button" row, the same one makePanelFamily binds, so a name changed in
  // that row changes here too. With the row's defaults they are background, circle and text1.
  needs(row.loadingScreen, {loading.panelField, loading.spinnerField, loading.captionField}, "the loading screen");
  // Only this kind of replay asks for the fade's scene and colour; a row with another kind may
  // leave them out.
  needs(row.replay == PanelReplay::Fade, {"scene", "myColor"}, "the replay fade");
  needs(row.next == PanelNext::UnlockBehindLoadingScreen, {"levelToLoad"}, "the next-level control");
}

// Lists the members of ButtonPanel once for all the panel types. The strings must stay equal to
// the literals in checkPanel and to the names in the profile rows, because fields are matched by
// name.
PanelBinder makePanelFamily() {
  using P = ButtonPanel;
  using ObjectRef = Ref<GameObject>;
  // The three loading-screen parts sit inside the nested `loading` member, which a pointer to a
  // member of ButtonPanel cannot reach in one step, so they are bound through small accessor
  // functions instead.
  const LoadingScreenRow& loading = loadingScreenRow("Button");
  PanelBinder family("button panel");
  family.field("scene", &P::scene)
      .field("myColor", &P::myColor)
      .field("image1", &P::image1)
      .field("image2", &P::image2)
      .field("pausemanger", &P::pausemanger)
      .field("audioon", &P::audioon)
      .field("buton", &P::buton)
      .field("levelToLoad", &P::levelToLoad)
      .field("audio1", &P::audio1)
      .field("allAudioSources", &P::allAudioSources)
      .field("worldIndex", &P::worldIndex)
      .field("levelIndex", &P::levelIndex)
      .field("damageImage", &P::damageImage)
      .field("flashSpeed", &P::flashSpeed)
      .field("flashColour", &P::flashColour)
      .field("damaged", &P::damaged)
      .field<ObjectRef>(std::string(loading.panelField), [](P& p) -> ObjectRef& { return p.loading.panel; })
      .field<ObjectRef>(std::string(loading.spinnerField), [](P& p) -> ObjectRef& { return p.loading.spinner; })
      .field<Ref<UIText>>(std::string(loading.captionField), [](P& p) -> Ref<UIText>& { return p.loading.caption; })
      .op("replay1", &P::replay1)
      .op("replay2", &P::replay2)
      .op("pause", &P::pause)
      .op("nxtbtn", &P::nxtbtn)
      .op("nxtbtn1", &P::nxtbtn1)
      .op("audio", &P::audio)
      .check(checkPanel);
  return family;
}

void registerPanels() {
  // Built on the first call and kept until the program ends; the three panel types below share it
  // and differ in their profile rows.
  static const PanelBinder family = makePanelFamily();
  family.add<Button>(buttonPanelProfile("Button"));
  family.add<Button2>(buttonPanelProfile("Button2"));
  family.add<Button3>(buttonPanelProfile("Button3"));
}

void registerMainMenu() {
  // The builder is kept in a variable so that the shared loading-screen fields and the menu's own
  // fields go to the same type.
  auto menu = TypeRegistry::instance().add<SplaceScreen>("SplaceScreen");
  // This row changes two of the three names: the panel is registered as _loadingScreen and the
  // caption as _loadingText, while the spinner keeps the default, circle.
  addLoadingScreenFields(menu, &SplaceScreen::loading, loadingScreenRow("SplaceScreen"));
  menu.field("_settingScreen", &SplaceScreen::_settingScreen)
      .field("_aboutUsScreen", &SplaceScreen::_aboutUsScreen)
      .field("_exitScreen", &SplaceScreen::_exitScreen)
      .field("_startScreen", &SplaceScreen::_startScreen)
      .field("_musicButton", &SplaceScreen::_musicButton)
      .field("_sprite", &SplaceScreen::_sprite)
      .op("OnClickPlay", &SplaceScreen::OnClickPlay)
      .op("OnClickSetting", &SplaceScreen::OnClickSetting)
      .op("OnClickAboutUS", &SplaceScreen::OnClickAboutUS)
      .op("ExitYes", &SplaceScreen::ExitYes)
      .op("ExitNo", &SplaceScreen::ExitNo)
      .op("OnClickSound", &SplaceScreen::OnClickSound);
}

void registerLevelScreens() {
  auto& registry = TypeRegistry::instance();
  auto button = registry.add<LevelSelection>("LevelSelection");
  addLoadingScreenFields(button, &LevelSelection::loading, loadingScreenRow("LevelSelection"));
  // start() sets dealy and isUnlocked itself, so a value given to either field earlier does not
  // outlast it. levelNumber and loadLevel are only read by the button and must be given to it.
  button.field("levelNumber", &LevelSelection::levelNumber)
      .field("loadLevel", &LevelSelection::loadLevel)
      .field("dealy", &LevelSelection::dealy)
      .field("isUnlocked", &LevelSelection::isUnlocked)
      .field("_locaked", &LevelSelection::_locaked)
      .field("_number", &LevelSelection::_number)
      .op("OnClickLevel", &LevelSelection::OnClickLevel);

  // Has no loading-screen fields, because the controller goes back to the menu with a plain load.
  registry.add<LevelConrtoller>("LevelConrtoller")
      .field("_bestScore", &LevelConrtoller::_bestScore)
      .op("OnClickBack", &LevelConrtoller::OnClickBack);

  auto picker = registry.add<Levelselected>("Levelselected");
  addLoadingScreenFields(picker, &Levelselected::loading, loadingScreenRow("Levelselected"));
  picker.field("dealy", &Levelselected::dealy)
      .op("Selectlevel", &Levelselected::Selectlevel)
      .op("back1", &Levelselected::back1);

  // Registered by name alone, with no fields or operations bound here.
  registry.add<BackButtion>("BackButtion");
}

void registerInLevelControls() {
  auto controls = TypeRegistry::instance().add<UIController>("UIController");
  // The row's captionField is empty, so only _loadingScreen and _circle are registered and the
  // caption reference stays unset. DisplayLoadingScreen tests the same empty name before it uses
  // the caption.
  addLoadingScreenFields(controls, &UIController::loading, loadingScreenRow("UIController"));
  controls.field("_canvas", &UIController::_canvas)
      .field("_PauseScreen", &UIController::_PauseScreen)
      .field("_winScreen", &UIController::_winScreen)
      .field("_startScreen", &UIController::_startScreen)
      .field("_time", &UIController::_time)
      .field("_score", &UIController::_score)
      .field("_soundButton", &UIController::_soundButton)
      .field("_sprite", &UIController::_sprite)
      .field("_sound", &UIController::_sound)
      .op("OnClickPause", &UIController::OnClickPause)
      .op("OnClickMenu", &UIController::OnClickMenu)
      .op("OnClickReplay", &UIController::OnClickReplay)
      .op("OnClickSound", &UIController::OnClickSound)
      .op("UnlockLevel", &UIController::UnlockLevel);

  registerPanels();
}

}  // namespace

void registerMenuTypes() {
  registerMainMenu();
  registerLevelScreens();
  registerInLevelControls();
}

}  // namespace rw::game
