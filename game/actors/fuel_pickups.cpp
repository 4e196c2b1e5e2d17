/*
 * FuelTrigger adds to GameController's static counters, which that class reads in its own update,
 * so a pickup needs no reference to it. fuelll keeps its progress in its body's kinematic flag.
 */
#include "game/actors/fuel_pickups.hpp"

#include "game/actors/game_controller.hpp"
#include "game/sound/sound_object.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/collider2d.hpp"

namespace rw::game {

void FuelTrigger::onTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  GameController::scoreCollect += _scorePoint;
  GameController::collect += _fuelPoint;
  engine().spawn(collectfuel, transform().position(), transform().rotation());
  spawnSoundObject(sound, gameObject());
  engine().destroy(&gameObject());
}

void fuelll::onTriggerEnter2D(Collider2D& other) {
  const GameObject& touched = other.gameObject();
  if (touched.compareTag("tag") && !Body2D::of(*pointA).isKinematic()) {
    // Clearing the flag is what opens the player branch below; until then the player's touch does
    // nothing.
    Body2D::of(gameObject()).setKinematic(false);
    return;
  }
  if (touched.compareTag("Player") && !Body2D::of(gameObject()).isKinematic()) {
    log::debugLine("tag1");
    engine().destroy(&gameObject());
  }
}

}  // namespace rw::game
