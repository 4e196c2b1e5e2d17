#include "platform/tools/imgui_input.hpp"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

namespace rw {
namespace {

// Dear ImGui counts buttons left, right, middle; SDL left, middle, right.
int imguiButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

bool pressIsForPanels(float x, float y) {
  if (ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopup)) return true;
  constexpr float kGrips = 4;  // the resize grips reach a little past a window's edge
  for (const ImGuiWindow* w : GImGui->Windows) {
    if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_NoMouseInputs)) continue;
    ImRect r = w->Rect();
    r.Expand(kGrips);
    if (r.Contains(ImVec2(x, y))) return true;
  }
  return false;
}

bool ImGuiInputFeed::onEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      pointer_ = Pointer{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      pointer_ = Pointer{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      int b = imguiButton(e.button.button);
      if (b < 0) return true;
      held_[b] = e.type == SDL_MOUSEBUTTONDOWN;
      if (held_[b]) clicked_[b] = true;
      return true;
    }
    case SDL_WINDOWEVENT:
      // Gone out of the window: hover nothing, unless a drag goes on outside it.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE && !held_[0] && !held_[1] && !held_[2]) pointer_.reset();
      return true;
    case SDL_KEYDOWN:
      downThisFrame_.insert(e.key.keysym.scancode);
      return true;
    case SDL_KEYUP:
      if (!downThisFrame_.count(e.key.keysym.scancode)) return true;
      keptUps_.push_back(e);
      return false;
    default:
      return true;
  }
}

void ImGuiInputFeed::beforeNewFrame() {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = pointer_ ? ImVec2(pointer_->x, pointer_->y) : ImVec2(-FLT_MAX, -FLT_MAX);
  for (int b = 0; b < kButtons; ++b) {
    io.MouseDown[b] = held_[b] || clicked_[b];
    clicked_[b] = false;
  }
}

void ImGuiInputFeed::afterNewFrame() {
  // In a frame without a Dear ImGui frame the clicks are the game's: none waits for the overlay.
  for (bool& c : clicked_) c = false;
  downThisFrame_.clear();
  for (const SDL_Event& up : keptUps_) ImGui_ImplSDL2_ProcessEvent(&up);
  keptUps_.clear();
}

}  // namespace rw
