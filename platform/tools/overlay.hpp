#pragma once
// The author's overlay on Dear ImGui, over the picture of a desktop window run: F1 the
// inspector, F2 the physics drawn over the world, F3 the frame-time graph, and any hot-reload
// error. All off at first; while nothing is shown, Dear ImGui does not even start a frame, so
// the picture is the game's alone.
#include <string>

#include "platform/tools/frame_graph.hpp"
#include "platform/tools/imgui_input.hpp"
#include "platform/tools/inspector.hpp"
#include "platform/tools/physics_view.hpp"

union SDL_Event;
struct SDL_Renderer;

namespace rw {

class Engine;

class Overlay {
 public:
  explicit Overlay(Engine& engine);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // A window event, before the game sees it: F1, F2 and F3 toggle their panel; true for events
  // Dear ImGui keeps (the pointer over one of its windows, typing in a field).
  bool onEvent(const SDL_Event& event);
  // After the game's GUI pass; draws when the frame is drawn. `reloadError` is shown while set.
  void draw(bool drawn, const std::string& reloadError);
  // Once a frame, shown or not.
  void endOfFrame();

  bool showing() const { return inspector_ || physics_ || frames_; }

 private:
  // Dear ImGui's renderer backend belongs to one SDL renderer; a software window makes a new
  // one when its size changes, so the backend lets go of the old one before (on the resize
  // event, which comes here before the renderer sees it) and takes the new one when it draws.
  bool attachBackend();
  void detachBackend();

  Engine& engine_;
  SDL_Renderer* backendFor_ = nullptr;
  ImGuiInputFeed feed_;
  bool framed_ = false;  // a Dear ImGui frame ran this frame
  float finishMs_ = 0;  // this frame's finishing of the game's picture, before the overlay
  Inspector inspectorPanel_;
  FrameGraph graph_;
  PhysicsView physicsView_;
  bool inspector_ = false, physics_ = false, frames_ = false;
};

}  // namespace rw
