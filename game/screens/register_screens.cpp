#include "game/screens/register_screens.hpp"

#include "game/screens/button.hpp"
#include "game/screens/register_scene_changes.hpp"
#include "game/screens/ui_controller.hpp"
#include "platform/scene/type_builder.hpp"

namespace rw::game {

void registerScreenTypes() {
  auto& registry = TypeRegistry::instance();
  registry.add<UIController>("UIController");
  registry.add<Button>("Button");
  registry.add<Button2>("Button2");
  registerSceneChangeTypes();
}

}  // namespace rw::game
