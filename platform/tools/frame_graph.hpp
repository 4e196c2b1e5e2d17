#pragma once
// F3: the frame-time graph. The last kFrames frames as stacked columns, physics, behaviours,
// drawing and the GUI pass each in its colour, with a line at 1/60 s and each part's median.
#include <array>
#include <cstddef>

#include "platform/loop/engine_tools.hpp"

namespace rw {

class FrameGraph {
 public:
  static constexpr size_t kFrames = 240;

  // Once a frame, whether or not the graph is shown.
  void add(const FrameTimes& times);
  void draw(bool& open) const;

 private:
  std::array<FrameTimes, kFrames> ring_{};
  size_t next_ = 0, count_ = 0;
};

}  // namespace rw
