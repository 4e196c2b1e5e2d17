#pragma once
// Frame time, scaled time and the global time scale. The time scale is process-wide and
// survives scene changes; at 0 the frame time is 0, physics and waits in seconds stand still.
namespace rw {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;  // physics step in seconds
  static constexpr float kMaxFrame = 0.1f;    // a stalled window frame counts as this at most

  float deltaTime() const { return delta_; }             // scaled
  float unscaledDeltaTime() const { return unscaled_; }
  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return scale_; }
  void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  long long frameCount() const { return frame_; }
  float fixedDeltaTime() const { return kFixedStep; }

  // Engine side.
  void beginFrame(float unscaledSeconds);
  void endFrame() { ++frame_; }
  // Physics steps due this frame (scaled time accumulates).
  int takeFixedSteps();

 private:
  float delta_ = 0, unscaled_ = 0, scale_ = 1;
  double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
  long long frame_ = 0;
};

}  // namespace rw
