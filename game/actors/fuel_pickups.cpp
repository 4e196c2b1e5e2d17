#include "game/actors/fuel_pickups.hpp"

#include "game/actors/body_of.hpp"
#include "game/actors/game_controller.hpp"
#include "game/sound/sound_object.hpp"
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
  if (touched.compareTag("tag") && !bodyOf(*pointA).isKinematic()) {
    bodyOf(gameObject()).setKinematic(false);
    return;
  }
  if (touched.compareTag("Player") && !bodyOf(gameObject()).isKinematic()) {
    log::debugLine("tag1");
    engine().destroy(&gameObject());
  }
}

}  // namespace rw::game
