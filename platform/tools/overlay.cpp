#include "platform/tools/overlay.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "platform/input/input.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"

namespace rw {

Overlay::Overlay(Engine& engine) : engine_(engine) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the player's working folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForSDLRenderer(engine.renderer().window());
  ImGui_ImplSDLRenderer_Init(engine.renderer().sdl());
  engine.input().setEventTap([this](const SDL_Event& e) { return onEvent(e); });
}

Overlay::~Overlay() {
  engine_.input().setEventTap({});
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool Overlay::onEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
    switch (e.key.keysym.sym) {
      case SDLK_F1: inspector_ = !inspector_; return true;
      case SDLK_F2: physics_ = !physics_; return true;
      case SDLK_F3: frames_ = !frames_; return true;
      default: break;
    }
  }
  ImGui_ImplSDL2_ProcessEvent(&e);
  if (!showing()) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void Overlay::draw(bool drawn, const std::string& reloadError) {
  if (!drawn || (!showing() && reloadError.empty())) return;
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (physics_) physicsView_.draw(engine_);
  if (inspector_) inspectorPanel_.draw(engine_.scene(), inspector_);
  if (frames_) graph_.draw(frames_);
  if (!reloadError.empty()) {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(view->WorkPos.x + view->WorkSize.x * 0.5f, view->WorkPos.y + view->WorkSize.y - 10),
                            ImGuiCond_Always, ImVec2(0.5f, 1));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(view->WorkSize.x * 0.9f, view->WorkSize.y * 0.5f));
    ImGui::Begin("Hot reload", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextColored(ImVec4(1, 0.45f, 0.35f, 1), "The file did not load; the running scene stays.");
    ImGui::PushTextWrapPos(view->WorkSize.x * 0.85f);
    ImGui::TextUnformatted(reloadError.c_str());
    ImGui::PopTextWrapPos();
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void Overlay::endOfFrame() { graph_.add(engine_.frameTimes()); }

}  // namespace rw
