/*
 * Trigger handlers that share one guard: a collider whose object is not tagged "Player" returns
 * before anything changes, so the effects below it belong to the player's contact alone.
 */
#include "game/actors/hazards.hpp"

#include "game/actors/game_controller.hpp"
#include "game/screens/fader.hpp"
#include "game/sound/sound_object.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"

namespace rw::game {

void DEAD::onTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // The attempt ends here, even though the fade takes a moment to start the next one.
  GameController::attemptOver = true;
  spawnSoundObject(sound, gameObject());
  Initiate::Fade(scene, myColor, kFadeDamp);
}

void base1::onTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  log::debugLine("testing");
  // `pointA` must refer to a live object, because it is dereferenced without a test. Clearing
  // kinematic lets the simulation move its body.
  Body2D::of(*pointA).setKinematic(false);
  engine().destroy(&gameObject());
}

void FallsWhenTouched::onTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  Body2D::of(gameObject()).setKinematic(false);
}

}  // namespace rw::game
