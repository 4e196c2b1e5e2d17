#pragma once
// The behaviours of the one-shot sound objects: `Fuelsound`, `slidersound`, `playersound` and
// `fueleffect`. Each sits on a template that other behaviours spawn (through
// spawnSoundObject); from its first frame it plays its object's audio source at once or after
// a wait, and removes its object after a fixed time. Every wait is in scaled seconds, so a
// sound object stands still while the time scale is 0; it ends with its scene.
//
// The four are one mechanism; a row of soundObjectProfiles() says what each does.
#include <string_view>
#include <vector>

#include "platform/core/behaviour.hpp"

namespace rw::game {

struct SoundObjectProfile {
  std::string_view name;
  bool playsAtOnce;         // plays its audio source when it starts
  std::string_view logLine; // debug line written as its wait begins; empty: none
  float wait;               // seconds before it goes (or plays, when playsAfterWait)
  bool playsAfterWait;      // plays after the wait, then stays for the clip's length
};

const std::vector<SoundObjectProfile>& soundObjectProfiles();

class SoundObject : public Behaviour {
 public:
  explicit SoundObject(const SoundObjectProfile& profile) : profile_(&profile) {}
  void start() override;

 private:
  Task stopsound();
  void playOwnSource();
  const SoundObjectProfile* profile_;
};

}  // namespace rw::game
