#include "game/screens/register_menus.hpp"

#include <stdexcept>

#include "game/screens/button.hpp"
#include "game/screens/level_picker.hpp"
#include "game/screens/level_selection.hpp"
#include "game/screens/splace_screen.hpp"
#include "game/screens/ui_controller.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/ui/field_codecs.hpp"

namespace rw::game {

namespace {

template <class T, class M>
void panelField(TypeBuilder<T>& type, std::string_view name, M ButtonPanel::*member) {
  type.template field<M>(std::string(name), [member](T& t) -> M& { return t.*member; });
}

template <class T>
void loadingField(TypeBuilder<T>& type, std::string_view name, Ref<GameObject> LoadingScreen::*part) {
  type.template field<Ref<GameObject>>(std::string(name), [part](T& t) -> Ref<GameObject>& { return t.loading.*part; });
}

// A panel's field by its scene name; the row lists which a member has.
template <class T>
void addPanelField(TypeBuilder<T>& type, std::string_view name) {
  if (name == "scene") return panelField(type, name, &ButtonPanel::scene);
  if (name == "myColor") return panelField(type, name, &ButtonPanel::myColor);
  if (name == "image1") return panelField(type, name, &ButtonPanel::image1);
  if (name == "image2") return panelField(type, name, &ButtonPanel::image2);
  if (name == "pausemanger") return panelField(type, name, &ButtonPanel::pausemanger);
  if (name == "audioon") return panelField(type, name, &ButtonPanel::audioon);
  if (name == "buton") return panelField(type, name, &ButtonPanel::buton);
  if (name == "levelToLoad") return panelField(type, name, &ButtonPanel::levelToLoad);
  if (name == "audio1") return panelField(type, name, &ButtonPanel::audio1);
  if (name == "allAudioSources") return panelField(type, name, &ButtonPanel::allAudioSources);
  if (name == "worldIndex") return panelField(type, name, &ButtonPanel::worldIndex);
  if (name == "levelIndex") return panelField(type, name, &ButtonPanel::levelIndex);
  if (name == "damageImage") return panelField(type, name, &ButtonPanel::damageImage);
  if (name == "flashSpeed") return panelField(type, name, &ButtonPanel::flashSpeed);
  if (name == "flashColour") return panelField(type, name, &ButtonPanel::flashColour);
  if (name == "damaged") return panelField(type, name, &ButtonPanel::damaged);
  if (name == "background") return loadingField(type, name, &LoadingScreen::panel);
  if (name == "circle") return loadingField(type, name, &LoadingScreen::spinner);
  if (name == "text1") {
    type.template field<Ref<UIText>>("text1", [](T& t) -> Ref<UIText>& { return t.loading.caption; });
    return;
  }
  throw std::logic_error("button panel: no field '" + std::string(name) + "'");
}

template <class T>
void addPanelOp(TypeBuilder<T>& type, std::string_view name) {
  if (name == "replay1") return (void)type.op("replay1", &ButtonPanel::replay1);
  if (name == "replay2") return (void)type.op("replay2", &ButtonPanel::replay2);
  if (name == "pause") return (void)type.op("pause", &ButtonPanel::pause);
  if (name == "nxtbtn") return (void)type.op("nxtbtn", &ButtonPanel::nxtbtn);
  if (name == "nxtbtn1") return (void)type.op("nxtbtn1", &ButtonPanel::nxtbtn1);
  if (name == "audio") return (void)type.op("audio", &ButtonPanel::audio);
  throw std::logic_error("button panel: no operation '" + std::string(name) + "'");
}

template <class T>
void registerPanel() {
  const ButtonPanelProfile& row = T().profile();
  auto type = TypeRegistry::instance().add<T>(std::string(row.name));
  for (std::string_view field : row.fields) addPanelField(type, field);
  for (std::string_view op : row.ops) addPanelOp(type, op);
}

void registerMainMenu() {
  auto menu = TypeRegistry::instance().add<SplaceScreen>("SplaceScreen");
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
  button.field("levelNumber", &LevelSelection::levelNumber)
      .field("loadLevel", &LevelSelection::loadLevel)
      .field("dealy", &LevelSelection::dealy)
      .field("isUnlocked", &LevelSelection::isUnlocked)
      .field("_locaked", &LevelSelection::_locaked)
      .field("_number", &LevelSelection::_number)
      .op("OnClickLevel", &LevelSelection::OnClickLevel);

  registry.add<LevelConrtoller>("LevelConrtoller")
      .field("_bestScore", &LevelConrtoller::_bestScore)
      .op("OnClickBack", &LevelConrtoller::OnClickBack);

  auto picker = registry.add<Levelselected>("Levelselected");
  addLoadingScreenFields(picker, &Levelselected::loading, loadingScreenRow("Levelselected"));
  picker.field("dealy", &Levelselected::dealy)
      .op("Selectlevel", &Levelselected::Selectlevel)
      .op("back1", &Levelselected::back1);

  registry.add<BackButtion>("BackButtion");
}

void registerInLevelControls() {
  auto controls = TypeRegistry::instance().add<UIController>("UIController");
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

  registerPanel<Button>();
  registerPanel<Button2>();
  registerPanel<Button3>();
}

}  // namespace

void registerMenuTypes() {
  registerMainMenu();
  registerLevelScreens();
  registerInLevelControls();
}

}  // namespace rw::game
