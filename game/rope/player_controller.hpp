#pragma once
// The tagged-target handle of the levels with the canvas controls. It finds its targets itself
// when it is created (every active object tagged "target", each with a child "Cube" that the
// attach test measures from and a child "Line", its rope image) and numbers them in the order
// the search returned them. One release ropes the player body `_player` to every target that is
// near and not roped yet; the others get the no-rope steps. The handle is never put back: its
// own spring pulls it home. It stops for `UIController.Value`.
//
// Needs on its object what every drag handle needs (handle_drag.hpp): a Body2D, its own
// SpringJoint2D whose connected body is the anchor, and a collider that takes the presses.
#include <vector>

#include "platform/app/application.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"

namespace rw {
class Collider2D;
class LineStrip;
class SpringJoint2D;
}  // namespace rw

namespace rw::game {

class PlayerController : public Behaviour {
 public:
  PlayerController();

  // Scene fields.
  float maxStretch = 4;
  Material ropemat;
  Ref<GameObject> _player;      // the body every rope holds
  Ref<GameObject> _knife;       // the swipe cutter's object: off while dragging
  Ref<GameObject> reference;    // shown while dragging
  Ref<GameObject> _dragPlayer;  // shown while dragging
  Ref<GameObject> _dragPlayer1; // the fixed far end of the rope preview
  // Target i's object, the collider of its "Cube", its rope joint and its "Line". A scene may
  // fill them, but creation replaces them with what the tag search found.
  std::vector<Ref<GameObject>> _targetPerfab;
  std::vector<Ref<Collider2D>> _targeCollider;
  std::vector<Ref<SpringJoint2D>> _springJoints;
  std::vector<Ref<GameObject>> _lines;

  // Run-time state, visible in dumps.
  RuntimePlatform platform = RuntimePlatform::Editor;  // read once, when the component is added
  Ref<LineStrip> _linerRenderer;  // the rope preview; made at a press when there is none
  Ref<SpringJoint2D> spring;
  Ref<GameObject> catapult;
  Ray3 rayToMouse{};
  float maxStretchSqr = 0;
  bool drag = false;

  void onAdded() override;
  void onCreate() override;
  void update() override;
  void onPointerDown() override;
  void onPointerUp() override;

 private:
  void findTargets();
  bool releaseNoticed() const;
  void releaseRoutine();
  void rope(size_t i);
  void leave();

  void DragMe();
  void LineRendererSetup();
  void LineRenderStart();
  void LineRendererUpdate();
  bool TestCollision(const Collider2D& target) const;
};

void registerPlayerController();

}  // namespace rw::game
