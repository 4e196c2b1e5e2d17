// The scripted side of Input: each frame, that frame's script events become input.
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/ui.hpp"

namespace rw {
namespace {

using Kind = InputEvent::Kind;

// Script pixels have the origin at the top-left, as screenshots do.
Vec2 fromTopLeft(float x, float y) { return {x, static_cast<float>(Engine::current().renderer().height()) - y}; }

Vec2 fromWorld(float x, float y) { return Engine::current().camera().worldToScreen({x, y, 0}).xy(); }

// A UI element is tapped at its centre on the screen; any other object where the main
// camera shows its position.
Vec2 tapPoint(GameObject& object) {
  if (auto centre = uiScreenCenter(object)) return fromTopLeft(centre->x, centre->y);
  return Engine::current().camera().worldToScreen(object.transform().position()).xy();
}

std::string where(const InputEvent& e) {
  return "input script line " + std::to_string(e.line) + " (at " + std::to_string(e.frame) + " " +
         std::string(inputEventVerb(e.kind)) + ")";
}

}  // namespace

void Input::setScript(const std::vector<InputEvent>& events) {
  script_ = events;
  nextEvent_ = 0;
  scripted_ = true;
}

void Input::playScript(long long frame) {
  while (nextEvent_ < script_.size() && script_[nextEvent_].frame < frame) ++nextEvent_;
  while (nextEvent_ < script_.size() && script_[nextEvent_].frame == frame) applyScriptEvent(script_[nextEvent_++]);
}

void Input::applyScriptEvent(const InputEvent& e) {
  switch (e.kind) {
    case Kind::Down: pointerDown(fromTopLeft(e.x, e.y), false); break;
    case Kind::WorldDown: pointerDown(fromWorld(e.x, e.y), false); break;
    case Kind::Move: pointerMove(fromTopLeft(e.x, e.y), false); break;
    case Kind::WorldMove: pointerMove(fromWorld(e.x, e.y), false); break;
    case Kind::Up:
    case Kind::WorldUp: {
      if (!held_) log::warn(where(e) + ": no press to release; the pointer only moves");
      pointerUp(e.kind == Kind::Up ? fromTopLeft(e.x, e.y) : fromWorld(e.x, e.y), false);
      break;
    }
    case Kind::Tap: {
      GameObject* target = Engine::current().scene().findByPath(e.text);
      if (!target) {
        log::error(where(e) + ": no object '" + e.text + "' to tap; the tap is skipped");
        break;
      }
      Vec2 at = tapPoint(*target);
      pointerDown(at, false);
      tapRelease_ = at;  // the release comes next frame, so press and release are two frames
      break;
    }
    case Kind::Key:
      if (e.text == "back") backPressed_ = true;
      else log::error(where(e) + ": key '" + e.text + "' is not wired to any input");
      break;
    case Kind::TouchBegin: {
      Vec2 at = fromTopLeft(e.x, e.y);
      touchBegin(kPointerFinger, at);
      pointerDown(at, true);
      break;
    }
    case Kind::TouchMove:
    case Kind::TouchEnd: {
      Vec2 at = fromTopLeft(e.x, e.y);
      bool moving = e.kind == Kind::TouchMove;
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
