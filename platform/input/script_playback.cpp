// The scripted side of Input: each frame, that frame's script events become input.
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"

namespace rw {
namespace {

using Kind = InputEvent::Kind;

std::string where(const InputEvent& e) {
  return "input script line " + std::to_string(e.line) + " (at " + std::to_string(e.frame) + " " +
         std::string(inputEventVerb(e.kind)) + ")";
}

}  // namespace

// Copies the events and starts again from the first. From here on pollWindow ignores live pointer,
// touch and back key input, even when the list is empty. The events must be sorted by frame, as
// parseInputScript returns them.
void Input::setScript(const std::vector<InputEvent>& events) {
  script_ = events;
  nextEvent_ = 0;
  scripted_ = true;
}

// Plays all events of `frame` in list order. Events of earlier frames that were never asked for
// are passed over, not played late.
void Input::playScript(long long frame) {
  while (nextEvent_ < script_.size() && script_[nextEvent_].frame < frame) ++nextEvent_;
  while (nextEvent_ < script_.size() && script_[nextEvent_].frame == frame) applyScriptEvent(script_[nextEvent_++]);
}

void Input::applyScriptEvent(const InputEvent& e) {
  // Script pixels have the origin at the top-left, as screenshots do.
  auto fromTopLeft = [this](float x, float y) { return Vec2{x, screen_.size().y - y}; };
  // World positions are taken at z = 0 and converted when the event is applied, so the same event
  // lands on other pixels once the camera has moved.
  auto fromWorld = [this](float x, float y) { return screen_.worldToScreen({x, y, 0}); };
  switch (e.kind) {
    case Kind::Down: pointerDown(fromTopLeft(e.x, e.y), false); break;
    case Kind::WorldDown: pointerDown(fromWorld(e.x, e.y), false); break;
    case Kind::Move: pointerMove(fromTopLeft(e.x, e.y), false); break;
    case Kind::WorldMove: pointerMove(fromWorld(e.x, e.y), false); break;
    case Kind::Up:
    case Kind::WorldUp: {
      // Only a warning: pointerUp is still called below.
      if (!held_) log::warn(where(e) + ": no press to release; the pointer only moves");
      pointerUp(e.kind == Kind::Up ? fromTopLeft(e.x, e.y) : fromWorld(e.x, e.y), false);
      break;
    }
    case Kind::Tap: {
      // The object is looked up when the tap is played, not when the script is loaded, so it may
      // be one that the game made during the run.
      std::optional<Vec2> at = screen_.tapPoint(e.text);
      if (!at) {
        log::error(where(e) + ": no object '" + e.text + "' to tap; the tap is skipped");
        break;
      }
      pointerDown(*at, false);
      tapRelease_ = *at;  // the release comes next frame, so press and release are two frames
      break;
    }
    case Kind::Key:
      if (e.text == "back") backPressed_ = true;
      else log::error(where(e) + ": key '" + e.text + "' is not wired to any input");
      break;
    case Kind::TouchBegin: {
      Vec2 at = fromTopLeft(e.x, e.y);
      // The scripted finger also drives the pointer, with the flag that marks it as touch, so code
      // that reads either one sees the press.
      touchBegin(kPointerFinger, at);
      pointerDown(at, true);
      break;
    }
    case Kind::TouchMove:
    case Kind::TouchEnd: {
      Vec2 at = fromTopLeft(e.x, e.y);
      bool moving = e.kind == Kind::TouchMove;
      // The touch is updated first; false means that no such finger is down, and then the pointer
      // is left alone too.
      if (!(moving ? touchMove(kPointerFinger, at) : touchEnd(kPointerFinger, at))) {
        log::warn(where(e) + ": no touch down; ignored");
        break;
      }
      if (moving) pointerMove(at, true);
      else pointerUp(at, true);
      break;
    }
  }
}

}  // namespace rw
