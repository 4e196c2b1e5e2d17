/*
 * Registers the types that fade, spin or try out a change of scene. Fields and operations are
 * bound under the names of their members, except for the try-out owner's loading-screen parts,
 * which take their names from its table row.
 */
#include "game/screens/register_scene_changes.hpp"

#include "game/screens/fade_trigger.hpp"
#include "game/screens/fader.hpp"
#include "game/screens/scene_change_tryout.hpp"
#include "game/screens/spinner_dots.hpp"
#include "platform/core/type_builder.hpp"

namespace rw::game {

void registerSceneChangeTypes() {
  auto& registry = TypeRegistry::instance();
  // `start` is bound as a field here, so in Fader it is data and not the start() hook that other
  // behaviours override.
  registry.add<Fader>("Fader")
      .field("start", &Fader::start)
      .field("fadeDamp", &Fader::fadeDamp)
      .field("fadeScene", &Fader::fadeScene)
      .field("alpha", &Fader::alpha)
      .field("fadeColor", &Fader::fadeColor)
      .field("isFadeIn", &Fader::isFadeIn);
  registry.add<Test>("Test").field("scene", &Test::scene).field("myColor", &Test::myColor);
  registry.add<SpinnerDots>("SpinnerDots")
      .field("dots", &SpinnerDots::dots)
      .field("color", &SpinnerDots::color)
      .field("dotSize", &SpinnerDots::dotSize);
  auto tryout = registry.add<SceneChangeTryout>("SceneChangeTryout");
  // The row names only its owner, so the defaults apply: background, circle and text1.
  addLoadingScreenFields(tryout, &SceneChangeTryout::loading, loadingScreenRow("SceneChangeTryout"));
  tryout.field("fadeColor", &SceneChangeTryout::fadeColor)
      .field("fadeDamp", &SceneChangeTryout::fadeDamp)
      .op("OpenWithLoadingScreen", &SceneChangeTryout::OpenWithLoadingScreen)
      .op("FadeTo", &SceneChangeTryout::FadeTo)
      .op("ToggleSound", &SceneChangeTryout::ToggleSound);
}

}  // namespace rw::game
