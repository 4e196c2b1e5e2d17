#pragma once
// This frame's input: the pointer, the primary button, the touches, the back key and the
// "Mouse X" axis. Fed by window events, or by an input script (input_script.hpp).
//
// Screen positions are pixels with the origin at the bottom-left and y up, as the camera's
// screen space. All "this frame" answers hold from one beginFrame to the next.
//
// Touches: a real touch screen gives one touch per finger. On the phone platforms
// (Application::isPhone) the mouse also drives the first touch, so that a desktop player can
// play phone builds: a press is Began, a drag Moved, a hold Stationary, the release Ended.
// Script touch events drive that same touch on every platform. A touch of either kind also
// moves and presses the pointer, as a touch screen's mouse emulation does, so presses on
// objects reach them the same way from a finger and from the mouse.
//
// With a script, live pointer, touch and key input is ignored so that the run is the script's
// alone; closing and resizing the window, the fullscreen keys and the author's tools still work.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/input/input_script.hpp"

union SDL_Event;

namespace rw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* touchPhaseName(TouchPhase phase);

struct Touch {
  Vec2 position;  // bottom-left pixels
  TouchPhase phase = TouchPhase::Began;
};

// What input needs of the screen it reads, in bottom-left pixels: the drawing size (window
// events come in window units), where the main camera shows a world point (world script
// events), where a tap on a named object lands (script taps), and the window's new size. The
// engine provides it from its renderer, camera and UI.
class InputScreen {
 public:
  virtual ~InputScreen() = default;
  virtual Vec2 size() const = 0;
  virtual Vec2 worldToScreen(Vec3 world) const = 0;
  // nullopt when the running scene has no object at `path` (active or not).
  virtual std::optional<Vec2> tapPoint(std::string_view path) const = 0;
  virtual void resized(int width, int height) = 0;
};

class Input {
 public:
  // window: read the window's events each frame (SDL); otherwise only a script feeds input.
  // phone: the mouse also drives the first touch (the phone platforms). `screen` outlives the
  // Input.
  Input(bool window, bool phone, InputScreen& screen);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Makes this frame's state from window events and the script's events for `frame`.
  // Returns false when the window asked to close.
  bool beginFrame(long long frame);
  // Plays these events from now on, each in the frame it names (frames already past are
  // skipped). Events of one frame apply in file order.
  void setScript(const std::vector<InputEvent>& events);
  bool hasScript() const { return scripted_; }

  // Pointer (z is 0).
  Vec3 mousePosition() const { return {pointer_, 0}; }
  bool buttonHeld() const { return held_; }
  // Pressed / released this frame. A press and a release in one frame count as both.
  bool buttonPressed() const { return pressed_; }
  bool buttonReleased() const { return released_; }

  // Touches down this frame, including those that ended this frame (gone the frame after).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The touch at `index` in the order the fingers went down; throws std::out_of_range when
  // there is no such touch this frame.
  Touch touch(int index) const;

  // The back key (Escape; a phone's back button) went down this frame.
  bool backPressed() const { return backPressed_; }

  // "Mouse X": the pointer's horizontal movement this frame in pixels × 0.1 (right is
  // positive). A press or a tap that puts the pointer somewhere new is a jump, not a movement.
  // Other names read 0, with one warning per name.
  float axis(std::string_view name) const;
  static constexpr float kMouseAxisScale = 0.1f;

  // Sees every window event first (the author's tools). When it returns true the game does not
  // get the event as pointer or key input; a button's release always reaches the game, so that
  // no press is left held.
  void setEventTap(std::function<bool(const SDL_Event&)> tap) { eventTap_ = std::move(tap); }

 private:
  struct Finger {
    long long id;
    Touch touch;
  };
  // The touch that the mouse (phone platforms) and script touch events drive.
  static constexpr long long kPointerFinger = -1;

  void newFrame();
  bool pollWindow();
  void playScript(long long frame);
  void applyScriptEvent(const InputEvent& event);

  // `fromTouch`: the pointer follows a touch, so it must not drive the emulated touch again.
  void pointerDown(Vec2 at, bool fromTouch);
  void pointerMove(Vec2 to, bool fromTouch);
  void pointerUp(Vec2 at, bool fromTouch);
  bool emulatesTouch(bool fromTouch) const;

  Finger* finger(long long id);
  void touchBegin(long long id, Vec2 at);
  bool touchMove(long long id, Vec2 to);
  bool touchEnd(long long id, Vec2 at);
  void cancelTouches();

  bool window_;
  bool phone_;
  InputScreen& screen_;
  Vec2 pointer_{};
  bool held_ = false, pressed_ = false, released_ = false;
  bool backPressed_ = false;
  float pointerDeltaX_ = 0;
  std::vector<Finger> touches_;
  std::optional<Vec2> tapRelease_;  // a tap's release, due in the next frame

  bool scripted_ = false;
  std::vector<InputEvent> script_;
  size_t nextEvent_ = 0;

  mutable std::set<std::string, std::less<>> warnedAxes_;
  std::function<bool(const SDL_Event&)> eventTap_;
};

}  // namespace rw
