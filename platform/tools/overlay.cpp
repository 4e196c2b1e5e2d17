#include "platform/tools/overlay.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <chrono>

#include "platform/core/log.hpp"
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
  engine.input().setEventTap([this](const SDL_Event& e) { return onEvent(e); });
}

Overlay::~Overlay() {
  engine_.input().setEventTap({});
  detachBackend();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool Overlay::attachBackend() {
  SDL_Renderer* sdl = engine_.renderer().sdl();
  if (backendFor_ == sdl) return true;
  if (backendFor_) {
    // Changed without a resize event: the old one is gone with the font texture it held.
    static bool told = false;
    if (!told) log::warn("overlay: the window's renderer changed unannounced; the overlay stays hidden");
    told = true;
    return false;
  }
  ImGui_ImplSDLRenderer_Init(sdl);
  backendFor_ = sdl;
  return true;
}

void Overlay::detachBackend() {
  if (!backendFor_) return;
  ImGui_ImplSDLRenderer_Shutdown();
  backendFor_ = nullptr;
}

bool Overlay::onEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
    detachBackend();
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
    switch (e.key.keysym.sym) {
      case SDLK_F1: inspector_ = !inspector_; return true;
      case SDLK_F2: physics_ = !physics_; return true;
      case SDLK_F3: frames_ = !frames_; return true;
      default: break;
    }
  }
  if (feed_.onEvent(e)) ImGui_ImplSDL2_ProcessEvent(&e);
  if (!showing()) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      return pressIsForPanels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_MOUSEMOTION:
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
  if (!drawn || (!showing() && reloadError.empty()) || !attachBackend()) return;
  Renderer& renderer = engine_.renderer();
  // The game's picture is complete before the overlay goes over it. A software picture is
  // drawn here, inside the engine's GUI time: the graph books it as drawing.
  auto start = std::chrono::steady_clock::now();
  renderer.finishFrame();
  finishMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  feed_.beforeNewFrame();
  ImGui::NewFrame();
  feed_.afterNewFrame();
  framed_ = true;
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
  SDL_RenderFlush(renderer.sdl());
  // A software picture is drawn again next frame only where the game changed: tell it that the
  // overlay drew over it, so that the next frame (with the overlay or without) starts afresh.
  renderer.drawnOver();
}

void Overlay::endOfFrame() {
  if (!framed_) feed_.afterNewFrame();
  framed_ = false;
  FrameTimes times = engine_.frameTimes();
  times.drawing += finishMs_;
  times.gui = std::max(0.0f, times.gui - finishMs_);
  finishMs_ = 0;
  graph_.add(times);
}

}  // namespace rw
