#pragma once
// The behaviours of the one-shot sound objects: `Fuelsound`, `slidersound`, `playersound` and
// `fueleffect`. Each sits on a template that other behaviours spawn (through
// spawnSoundObject); from its first frame it plays its object's audio source at once or after
// a wait, and removes its object after a fixed time. Every wait is in scaled seconds, so a
// sound object stands still while the time scale is 0; it ends with its scene.
//
// The four are one mechanism; a row of soundObjectProfiles() says what each does.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.hpp"

namespace rw::game {

// When a sound object plays its own audio source.
enum class SoundPlay : uint8_t {
  atOnce,     // when it starts; it goes after the wait
  afterWait,  // after the wait; then it stays for the clip's length
  never,      // its template's own content shows and sounds by itself
};

struct SoundObjectProfile {
  std::string_view name;
  SoundPlay play = SoundPlay::atOnce;
  std::string_view logLine;  // debug line written as its wait begins; empty: none
  float wait = 1;            // seconds before it goes (or plays, with SoundPlay::afterWait)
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
