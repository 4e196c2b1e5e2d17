/*
 * Turns the shared counters into labels and a running score each frame, then runs the win check
 * last, on the timer already lowered for that frame.
 */
#include "game/actors/game_controller.hpp"

#include <string>

#include "game/sound/sound_object.hpp"
#include "game/state/game_state.hpp"
#include "game/state/progress.hpp"
#include "platform/loop/engine.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw::game {

void GameController::start() {
  _fuelCollect->setText("0");
  _scoreCollect->setText("0");
  scoreCollect = kStartPoints;
  collect = 0;
  attemptOver = false;
}

void GameController::update() {
  const float dt = engine().time().deltaTime();
  if (scoreCollect < 0) timelimt = 100;
  timelimt -= dt;
  _fuelCollect->setText(std::to_string(collect));
  scoreCount = scoreCollect + static_cast<int>(timelimt);
  _scoreCollect->setText(std::to_string(scoreCount));
  // With 100 points the score reaches 0 when the timer gets to -100; returning the frame time
  // stops it from sinking further.
  if (scoreCount == 0) timelimt += dt;
  UpdateScore();
}

void GameController::UpdateScore() {
  if (attemptOver || collect != collectFuel) return;
  timecount -= 1;
  if (static_cast<int>(timecount) != 0) return;
  // update() has already taken this frame's time, so the total can be one higher than the running
  // score just shown.
  timelimt += engine().time().deltaTime();
  int total = scoreCollect + static_cast<int>(timelimt);
  _totalScore->setText(std::to_string(total));
  wonTotal_ = total;
  recordBestScore(engine().prefs(), Locklevel::levelNumber, total);
  nxtLevel->setActive(true);
  spawnSoundObject(sound, gameObject());
}

}  // namespace rw::game
