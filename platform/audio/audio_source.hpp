#pragma once
// A component that plays a clip at its object. Scene fields:
//   "clip"          audio clip ("audio/cut.wav"), default none
//   "playOnEnable"  start playing whenever the source goes live (scene load, switch-on,
//                   enabling the component), default false
//   "loop"          play round and round until stopped, default false
//   "volume"        0..1 (clamped), default 1
// Going out of live (component disabled, object switched off or destroyed, component removed)
// stops it, so enabling and disabling a playOnEnable source starts and silences it: background
// music works this way.
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"

namespace rw {

class AudioSource : public Component {
 public:
  // Setting another clip stops the one playing; the new one waits for play().
  void setClip(AudioClipPtr clip);
  const AudioClipPtr& clip() const { return clip_; }

  // Starts the clip from its beginning (a playing source restarts). Plays nothing, with a
  // warning, when the source has no clip or is not live.
  void play();
  // Fades out over ~10 ms; nothing happens when it is not playing.
  void stop();
  // True from play() until the clip ends (never, when looping) or the source stops.
  bool isPlaying() const;

  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }
  // Takes effect at the next play().
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1; a playing clip follows at once

  void onAttach() override;
  void onLive(bool live) override;
  void onDetach() override;
  // "clip" (name or null), "playing", "loop", "volume".
  void dumpState(nlohmann::json& out) const override;

 private:
  friend void registerAudioTypes();
  AudioClipPtr clip_;
  bool playOnEnable_ = false;
  bool loop_ = false;
  float volume_ = 1;
  bool live_ = false;
  Voice voice_;
};

}  // namespace rw
