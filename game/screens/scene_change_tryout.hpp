#pragma once
// The controls of the try-out scenes fade_a and fade_b, where both ways of changing scene can
// be tried by hand (buttons bound to OpenWithLoadingScreen and FadeTo), and the music with
// the sound setting (ToggleSound).
#include <string>

#include "game/screens/loading_screen.hpp"
#include "platform/core/behaviour.hpp"

namespace rw::game {

class SceneChangeTryout : public Behaviour {
 public:
  LoadingScreen loading{loadingScreenRow("SceneChangeTryout")};
  Color fadeColor = Color::black();
  float fadeDamp = 2;

  void start() override;
  void OpenWithLoadingScreen(std::string scene);
  void FadeTo(std::string scene);
  void ToggleSound();
};

}  // namespace rw::game
