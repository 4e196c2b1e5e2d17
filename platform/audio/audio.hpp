#pragma once
// Audio output on SDL_mixer, or a silent backend (headless runs, machines without a sound
// device) that records what would have played.
#include <string>
#include <vector>

namespace rw {

struct PlayedClip {
  std::string clip;
  long long frame;
};

class Audio {
 public:
  explicit Audio(bool device);
  ~Audio();
  bool silent() const { return silent_; }
  const std::vector<PlayedClip>& played() const { return played_; }

 private:
  bool silent_ = true;
  std::vector<PlayedClip> played_;
};

}  // namespace rw
