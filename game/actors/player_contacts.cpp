/*
 * Turns trigger contacts into the happy animation, slider parenting and rope release, with the
 * profile row choosing between variants. A fuel contact and the frame update share `counttime` and
 * `animb`: the contact refills the timer and clears the idle flag, and the update then counts down
 * and switches "happy" off. `start` has to run first, since both use `anim`.
 */
#include "game/actors/player_contacts.hpp"

#include "game/sound/sound_object.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace rw::game {

void PlayerContacts::start() { anim = gameObject().getComponent<Animator>(); }

void PlayerContacts::update() {
  if (!profile_->runsTimer || animb) return;
  // Nothing in these methods sets `animb` back to true, so after a pickup the count runs on past 2
  // and below zero, and "happy" is set false again every frame until another pickup restores 3.
  counttime -= engine().time().deltaTime();
  if (profile_->logsTimer) log::debugLine(log::numberText(counttime));
  if (counttime < kHappyBelow) anim->setBool("happy", false);
}

void PlayerContacts::onTriggerEnter2D(Collider2D& other) {
  GameObject& touched = other.gameObject();
  if (touched.compareTag("Fuel")) touchFuel();
  followSlider(touched);
  if (profile_->dropsRopesOnDie && touched.compareTag("Die")) dropRopes();
}

void PlayerContacts::touchFuel() {
  if (profile_->fuel == FuelContact::stepTimer) {
    counttime -= engine().time().deltaTime();
    log::debugLine(log::numberText(counttime));
    anim->setBool("happy", true);
    return;
  }
  counttime = kHappyTime;
  anim->setBool("happy", true);
  if (profile_->sound == FuelSound::beforeTimerStarts) spawnSoundObject(sound, gameObject());
  animb = false;
  if (profile_->sound == FuelSound::afterTimerStarts) spawnSoundObject(sound, gameObject());
}

void PlayerContacts::followSlider(const GameObject& touched) {
  Transform* parent = touched.compareTag("Slider") ? &slider->transform() : nullptr;
  transform().setParent(parent, true);
}

void PlayerContacts::dropRopes() {
  for (size_t i = 0; i < kRopes; ++i) {
    lines[i]->setActive(false);
    GameObject& holder = *holders[i];
    // After a first "Die" contact the joint is gone, and this test lets a repeated contact pass
    // over the holder. The holders themselves must be live.
    if (SpringJoint2D* joint = holder.getComponent<SpringJoint2D>()) holder.removeComponent(joint);
  }
}

}  // namespace rw::game
