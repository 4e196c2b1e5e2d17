#pragma once
// The pointer and keys for Dear ImGui, taken from the window's events. The SDL backend of the
// Dear ImGui we build on (1.86) polls SDL's pointer state instead: on X11 it asks for the
// global pointer, which SDL refreshes only on raw input events (under an XTEST-driven X server
// a drag never moves it) and which events pushed into SDL's queue never change. And it keeps
// keys as up/down flags, so a key pressed and let go between two frames was never pressed.
// This feed gives Dear ImGui the pointer where the last event put it, the buttons as the
// events left them (a click shorter than a frame still counts), and lets a key go only in the
// frame after it went down.
#include <SDL.h>

#include <optional>
#include <set>
#include <vector>

namespace rw {

// Whether a press at this point (window units) is Dear ImGui's: a window of its last frame lies
// there, or a popup is open (a click beside it closes it). Asked of the press's own position,
// since Dear ImGui's WantCaptureMouse still knows only where the pointer was at the last frame.
bool pressIsForPanels(float x, float y);

class ImGuiInputFeed {
 public:
  // Every window event, before the backend sees it. False for a key release that is kept back
  // for the next frame: the caller then does not pass it to the backend.
  bool onEvent(const SDL_Event& event);
  // Between the backend's NewFrame and ImGui::NewFrame: the pointer and buttons of the events.
  void beforeNewFrame();
  // After ImGui::NewFrame (or in a frame without one): the kept-back releases go to the backend.
  void afterNewFrame();

 private:
  struct Pointer {
    float x = 0, y = 0;  // window units, origin top-left, as Dear ImGui measures
  };
  static constexpr int kButtons = 3;  // left, right, middle: Dear ImGui's first three

  std::optional<Pointer> pointer_;  // none while the pointer is outside the window
  bool held_[kButtons] = {};
  bool clicked_[kButtons] = {};  // went down since the last frame
  std::set<SDL_Scancode> downThisFrame_;
  std::vector<SDL_Event> keptUps_;
};

}  // namespace rw
