#pragma once
// This frame's input: the pointer, the primary button, the first touch, the back key and the
// "Mouse X" axis. Fed by window events, or by an input script in headless runs.
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace rw {

struct InputEvent;

class Input {
 public:
  explicit Input(bool window);
  // Makes this frame's state from window events (or the script's events for `frame`).
  // Returns false when the window asked to close.
  bool beginFrame(long long frame);
  void setScript(const std::vector<InputEvent>& events);

  // Pointer in screen pixels, origin bottom-left (as the camera's screen space).
  Vec3 mousePosition() const { return mouse_; }
  bool buttonHeld() const { return held_; }
  bool buttonPressed() const { return pressed_; }
  bool buttonReleased() const { return released_; }

 private:
  bool window_;
  Vec3 mouse_{};
  bool held_ = false, pressed_ = false, released_ = false;
};

}  // namespace rw
