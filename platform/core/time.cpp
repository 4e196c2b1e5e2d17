#include "platform/core/time.hpp"

#include <algorithm>

namespace rw {

void Time::beginFrame(float unscaledSeconds) {
  unscaled_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrame);
  delta_ = unscaled_ * scale_;
  time_ += delta_;
  unscaledTime_ += unscaled_;
  accumulator_ += delta_;
}

int Time::takeFixedSteps() {
  // A small epsilon so that 1/60 s frames give the expected 5 steps every 6 frames.
  constexpr double eps = 1e-7;
  int steps = 0;
  while (accumulator_ + eps >= kFixedStep && steps < 8) {
    accumulator_ -= kFixedStep;
    ++steps;
  }
  if (steps == 8) accumulator_ = 0;  // too far behind: drop the backlog rather than spiral
  return steps;
}

}  // namespace rw
