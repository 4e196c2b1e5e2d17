#pragma once
// The drag handle with which the player lays a rope. Pressed, it lets go of its own spring and
// shows a rope preview; dragged, it follows the pointer but never farther than `maxStretch`
// from its anchor; released less than 1 world unit from a free target, it lays the rope joint
// between the target slot's two bodies and hands the held body over to physics. After every
// release it jumps back to its return position (depth -3) and its spring takes hold again.
//
// One class serves `DragNDrop` and every member of its family; the member's row
// (handle_profile.hpp, handle_profiles.cpp) names its fields, routines and target slots.
//
// Needs on its object: a Body2D, the handle's own SpringJoint2D whose connected body is the
// anchor's Body2D, and a collider that takes the presses. Scene references are required: a
// missing one fails (and is logged) where it is first used.
#include <array>
#include <cstddef>

#include "game/rope/handle_profile.hpp"
#include "platform/app/application.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"

namespace rw {
class Body2D;
class Collider2D;
class LineStrip;
class SpringJoint2D;
}  // namespace rw

namespace rw::game {

class DragHandle : public Behaviour {
 public:
  static constexpr float kRestDepth = -3.0f;  // depth of a return position taken at release
  static constexpr size_t kTargets = 9;  // `target`, `target1` .. `target8`
  static constexpr size_t kJoints = 9;   // `springJoint1` .. `springJoint8` (index 0 unused)

  explicit DragHandle(const HandleProfile& profile);
  const HandleProfile& profile() const { return *profile_; }

  // Scene fields (each member registers the ones its row names).
  float maxStretch;
  Material ropemat;  // the rope look unless the scene says otherwise
  std::array<Ref<GameObject>, static_cast<size_t>(Obj::count)> objects;
  std::array<Ref<Collider2D>, kTargets> targets;  // only their objects' positions are used

  // Run-time state, visible in dumps.
  RuntimePlatform platform = RuntimePlatform::Editor;  // read once, when the component is added
  Ref<LineStrip> catapultLineBack; // the rope preview, from press to release
  Ref<SpringJoint2D> spring;       // the handle's own spring
  Ref<GameObject> catapult;        // the anchor: the object of the spring's connected body
  Ray3 rayToMouse{};
  float maxStretchSqr = 0;
  bool drag = false;
  Vec3 initialPosition;            // the return position
  // The rope joints laid, by joint reference number; each compares empty once destroyed.
  std::array<Ref<SpringJoint2D>, kJoints> springJoints;

  Ref<GameObject>& object(Obj o) { return objects[static_cast<size_t>(o)]; }

  void onAdded() override;
  void onCreate() override;
  void start() override;
  void update() override;
  void onPointerDown() override;
  void onPointerUp() override;

 private:
  void run(const Routine& routine, const TargetSlot* slot = nullptr);
  void runStep(Step step, const TargetSlot* slot);

  bool paused() const;
  bool releaseNoticed() const;
  void releaseRoutine();

  void DragMe();
  void LineRendererSetup();
  void LineRenderStart();
  void LineRendererUpdate();
  bool TestCollision(const Collider2D& target) const;

  void follow();
  void handOver(Obj body);
  void layRope(const TargetSlot& slot);
  void shorten(const TargetSlot& slot);
  Task stiffen(const TargetSlot& slot);

  const HandleProfile* profile_;
};

}  // namespace rw::game
