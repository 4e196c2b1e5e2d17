// The live side of Input: SDL's window events become pointer, touch and key input.
#include <SDL.h>

#include "platform/input/input.hpp"

namespace rw {
namespace {

// Window coordinates (top-left, in window units) to our pixels (bottom-left, in the
// renderer's pixels, which differ from window units on high-density screens).
Vec2 windowToScreen(Vec2 size, Uint32 windowId, int x, int y) {
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = size.x / ww;
      sy = size.y / wh;
    }
  }
  return {x * sx, size.y - y * sy};
}

// Finger positions come normalised to the window, 0..1 from the top-left.
Vec2 fingerToScreen(Vec2 size, float x, float y) {
  return {x * size.x, (1 - y) * size.y};
}

bool isBackKey(const SDL_KeyboardEvent& k) {
  return k.repeat == 0 && (k.keysym.scancode == SDL_SCANCODE_ESCAPE || k.keysym.sym == SDLK_AC_BACK);
}

// F11 and Alt+Enter switch the window between fullscreen (on the desktop's own resolution, so
// the screen does not change mode) and windowed. The resize that follows arrives as an event.
bool isFullscreenKey(const SDL_KeyboardEvent& k) {
  if (k.repeat != 0) return false;
  const bool altEnter = (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
  return k.keysym.sym == SDLK_F11 || altEnter;
}

void toggleFullscreen(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

bool Input::pollWindow() {
  bool open = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // The author's tools see every event, in a window that plays a script too (F2 over a
    // replay); what they keep is not the game's, and with a script no live input is.
    const bool kept = eventTap_ && eventTap_(ev) && ev.type != SDL_MOUSEBUTTONUP;
    const bool live = !scripted_ && !kept;
    switch (ev.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        // Conversions later in this frame (world script events, taps) need the new size already.
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) screen_.resized(ev.window.data1, ev.window.data2);
        // Fingers down when the window loses focus may never report their lifting.
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && live) cancelTouches();
        break;
      case SDL_MOUSEMOTION: {
        if (!live) break;
        Vec2 to = windowToScreen(screen_.size(), ev.motion.windowID, ev.motion.x, ev.motion.y);
        pointerMove(to, ev.motion.which == SDL_TOUCH_MOUSEID);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!live || ev.button.button != SDL_BUTTON_LEFT) break;
        Vec2 at = windowToScreen(screen_.size(), ev.button.windowID, ev.button.x, ev.button.y);
        bool fromTouch = ev.button.which == SDL_TOUCH_MOUSEID;
        if (ev.type == SDL_MOUSEBUTTONDOWN) pointerDown(at, fromTouch);
        else pointerUp(at, fromTouch);
        break;
      }
      // Touches that SDL makes up from the mouse are skipped: on phone platforms we emulate
      // the touch ourselves, and elsewhere the mouse is no finger.
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!live || ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        Vec2 at = fingerToScreen(screen_.size(), ev.tfinger.x, ev.tfinger.y);
        if (ev.type == SDL_FINGERDOWN) touchBegin(ev.tfinger.fingerId, at);
        else if (ev.type == SDL_FINGERMOTION) touchMove(ev.tfinger.fingerId, at);
        else touchEnd(ev.tfinger.fingerId, at);
        break;
      }
      case SDL_KEYDOWN:
        if (live && isBackKey(ev.key)) backPressed_ = true;
        // The window's own key: it works in scripted runs too, like closing and resizing.
        if (isFullscreenKey(ev.key)) toggleFullscreen(ev.key.windowID);
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace rw
