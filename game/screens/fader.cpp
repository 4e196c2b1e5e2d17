/*
 * Makes the fade object and steps it from the GUI pass. Fade() sets `start` last, and onGui() does
 * nothing until it is set. `isFadeIn` selects the phase: false while covering, then true once
 * onSceneLoaded() reaches the object that was kept across the load.
 */
#include "game/screens/fader.hpp"

#include <algorithm>

#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/texture.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/gui.hpp"

namespace rw::game {

void Initiate::Fade(const std::string& scene, Color col, float damp) {
  GameObject* object = engine().scene().createObject("Fader");
  Fader* fader = object->addComponent<Fader>();
  fader->fadeScene = scene;
  fader->fadeDamp = damp;
  fader->fadeColor = col;
  fader->start = true;
}

// Defined here, where Texture is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
Fader::Fader() = default;
Fader::~Fader() = default;

void Fader::onGui() {
  if (!start) return;
  drawCover();

  float target = isFadeIn ? -0.1f : 1.1f;
  float t = std::clamp(fadeDamp * engine().time().deltaTime(), 0.0f, 1.0f);
  // With damping 2 and a frame of 0.02 s, t is 0.04: alpha goes from 0 to 0.044, then to about
  // 0.086, in ever smaller steps.
  alpha += (target - alpha) * t;

  if (alpha >= 1 && !isFadeIn) {
    // The scene manager would fold repeated requests into one change; asking once also keeps
    // a scene that fails to load from being retried every frame.
    if (!loadRequested_) {
      loadRequested_ = true;
      engine().scenes().load(fadeScene);
      engine().scene().keepAcrossLoad(&gameObject());
    }
  } else if (alpha <= 0 && isFadeIn) {
    engine().destroy(&gameObject());
  }
}

void Fader::drawCover() {
  Gui& gui = engine().gui();
  gui.setColor(gui.color().withAlpha(alpha));
  if (!cover_ || !(coverColor_ == fadeColor)) {
    if (!cover_) cover_ = std::make_unique<Texture>(1, 1);
    cover_->setPixel(0, 0, fadeColor);
    coverColor_ = fadeColor;
  }
  Renderer& screen = engine().renderer();
  gui.drawTexture({0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())}, *cover_);
}

void Fader::onSceneLoaded() { isFadeIn = true; }

}  // namespace rw::game
