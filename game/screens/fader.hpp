#pragma once
// The colour fade: a scene change that covers the whole screen with a colour, loads the next
// scene once it is covered, survives the change and uncovers the new scene, then removes
// itself. `Initiate::Fade` makes one; each call makes its own fade object named "Fader".
#include <memory>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace rw {
class Texture;
}

namespace rw::game {

class Initiate {
 public:
  // Fades to scene `scene` in colour `col`; `damp` is the speed of the cover's ramp per second.
  static void Fade(const std::string& scene, Color col, float damp);
};

// The fade object's behaviour. Driven by the GUI pass: each pass draws a 1 x 1 texture of
// `fadeColor` over the screen at GUI alpha `alpha`, then moves `alpha` toward 1.1 (covering)
// or -0.1 (uncovering) by the fraction `fadeDamp` x frame time (clamped to 0..1). So the cover
// never shows more than `alpha` x the alpha of `fadeColor`, damping 0 or a time scale of 0 hold
// it still, and the targets beyond 0 and 1 let it reach both ends in finite time.
// At `alpha` >= 1 it requests the load of `fadeScene` once and keeps itself across the change;
// after the load it uncovers; at `alpha` <= 0 it destroys itself.
class Fader : public Behaviour {
 public:
  Fader();
  ~Fader() override;

  bool start = false;  // the fade runs only while true
  float fadeDamp = 0;
  std::string fadeScene;
  float alpha = 0;
  Color fadeColor = Color::black();
  bool isFadeIn = false;

  void onGui() override;
  void onSceneLoaded() override;

 private:
  void drawCover();
  std::unique_ptr<Texture> cover_;
  Color coverColor_;  // the colour last put into cover_
  bool loadRequested_ = false;
};

}  // namespace rw::game
