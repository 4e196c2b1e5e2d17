#pragma once
// A sound asset: a WAV file of the content folder, named as scene files name it
// ("audio/cut.wav"). Clips are loaded once per name by Audio::clip and shared; a clip is
// never destroyed while anything holds it, so keeping one in a field is safe.
#include <memory>
#include <string>

namespace rw {

class AudioClip {
 public:
  AudioClip(std::string name, double seconds) : name_(std::move(name)), seconds_(seconds) {}

  // The content-relative name ("audio/cut.wav").
  const std::string& name() const { return name_; }
  // Seconds, from the file's frame count and rate; known with or without a sound device.
  float length() const { return static_cast<float>(seconds_); }

 private:
  std::string name_;
  double seconds_;
};

// How fields and behaviours hold a clip (an audio source's "clip", a cutter's "cutSound").
// Empty means no clip. Scene files give the content-relative name; see audio_clip_field.hpp.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rw
