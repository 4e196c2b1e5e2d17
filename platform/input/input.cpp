/*
 * Builds the input state of one frame: beginFrame clears the last frame's edges, releases a
 * pending tap, polls the window and then plays the script. The pointer methods update the pointer
 * and button and, on phone platforms, repeat the change as a touch under kPointerFinger. The
 * fromTouch flag stops that repeat when a touch is already the source.
 */
#include "platform/input/input.hpp"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.hpp"

namespace rw {

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

Input::Input(bool window, bool phone, InputScreen& screen) : window_(window), phone_(phone), screen_(screen) {
  // The renderer brings up video (and with it events); asking for events here as well keeps
  // polling valid whatever the order of start-up. SDL counts the requests.
  if (window_ && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    log::error(std::string("window input unavailable: ") + SDL_GetError());
    // With window_ cleared, beginFrame skips polling and the destructor does not give back a
    // subsystem that was never obtained.
    window_ = false;
  }
}

Input::~Input() {
  if (window_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool Input::beginFrame(long long frame) {
  newFrame();
  // Must follow newFrame, which would wipe the released_ flag set here.
  if (tapRelease_) {
    pointerUp(*tapRelease_, false);
    tapRelease_.reset();
  }
  bool open = window_ ? pollWindow() : true;
  playScript(frame);
  return open;
}

void Input::newFrame() {
  pressed_ = released_ = backPressed_ = false;
  pointerDeltaX_ = 0;
  // Finished touches go before the phases are reset, or they would come back as Stationary. The
  // order of the others is kept, which touch(index) relies on.
  std::erase_if(touches_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& f : touches_) f.touch.phase = TouchPhase::Stationary;
}

Touch Input::touch(int index) const {
  if (index < 0 || index >= touchCount())
    throw std::out_of_range("touch(" + std::to_string(index) + "): only " + std::to_string(touchCount()) +
                            " touch(es) this frame; check touchCount() first");
  return touches_[static_cast<size_t>(index)].touch;
}

float Input::axis(std::string_view name) const {
  if (name == "Mouse X") return pointerDeltaX_ * kMouseAxisScale;
  if (warnedAxes_.insert(std::string(name)).second)
    log::warn("unknown input axis '" + std::string(name) + "' reads 0 (known: \"Mouse X\")");
  return 0;
}

bool Input::emulatesTouch(bool fromTouch) const {
  return !fromTouch && phone_;
}

void Input::pointerDown(Vec2 at, bool fromTouch) {
  pointer_ = at;
  // A second down while the button is held is not a new press.
  if (!held_) pressed_ = true;
  held_ = true;
  if (emulatesTouch(fromTouch)) touchBegin(kPointerFinger, at);
}

void Input::pointerMove(Vec2 to, bool fromTouch) {
  pointerDeltaX_ += to.x - pointer_.x;
  pointer_ = to;
  if (held_ && emulatesTouch(fromTouch)) touchMove(kPointerFinger, to);
}

void Input::pointerUp(Vec2 at, bool fromTouch) {
  // A release at a new place counts as a movement first, so the axis and the emulated touch
  // include the last stretch of a drag.
  if (at != pointer_) pointerMove(at, fromTouch);
  if (held_) released_ = true;
  held_ = false;
  if (emulatesTouch(fromTouch)) touchEnd(kPointerFinger, at);
}

Input::Finger* Input::finger(long long id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Finger& f) { return f.id == id; });
  // The pointer is good only until touches_ next grows or shrinks.
  return it == touches_.end() ? nullptr : &*it;
}

// A finger that lifts and lands again within one frame shows only its new beginning.
void Input::touchBegin(long long id, Vec2 at) {
  if (Finger* f = finger(id))
    f->touch = {at, TouchPhase::Began};
  else
    touches_.push_back({id, {at, TouchPhase::Began}});
}

bool Input::touchMove(long long id, Vec2 to) {
  Finger* f = finger(id);
  // A finished touch stays in the list until the next newFrame, but late events must not revive
  // it.
  if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return false;
  // The frame a touch begins it stays Began, wherever it moves within that frame.
  if (f->touch.phase != TouchPhase::Began && to != f->touch.position) f->touch.phase = TouchPhase::Moved;
  f->touch.position = to;
  return true;
}

bool Input::touchEnd(long long id, Vec2 at) {
  Finger* f = finger(id);
  if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return false;
  f->touch = {at, TouchPhase::Ended};
  return true;
}

// Spares the touch driven by the mouse or script, and leaves fingers that already ended as Ended.
// The canceled ones stay visible until the next newFrame.
void Input::cancelTouches() {
  for (Finger& f : touches_)
    if (f.id != kPointerFinger && f.touch.phase != TouchPhase::Ended) f.touch.phase = TouchPhase::Canceled;
}

}  // namespace rw
