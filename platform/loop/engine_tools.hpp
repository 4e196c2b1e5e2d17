#pragma once
// The author's tools of a window run (the overlay, hot reload). They live in a layer above the
// engine, which knows them only by this face: the program names a maker (Engine::setToolsMaker),
// and an engine with a window on a desktop platform makes them once. Headless runs and the
// phone platforms never have them, so nothing of theirs reaches a dump or a phone's flow.
namespace rw {

class EngineTools {
 public:
  virtual ~EngineTools() = default;
  // After the game's GUI pass of every frame; `drawn` says whether the frame is drawn (then
  // the tools draw over the picture, before it is shown).
  virtual void onGui(bool drawn) = 0;
  // After the frame's end: destroys done, a scene change applied.
  virtual void endOfFrame() = 0;
};

// What the parts of the last frame took, in milliseconds: physics (with fixedUpdate), the
// behaviours (start, pointer hooks, update, animators, timed tasks), drawing (world and UI,
// before present) and the GUI pass (the game's and the tools').
struct FrameTimes {
  float physics = 0, behaviours = 0, drawing = 0, gui = 0;
};

}  // namespace rw
