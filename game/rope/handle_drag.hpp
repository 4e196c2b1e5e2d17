#pragma once
// The press, drag and release mechanics every drag handle shares, whatever it ropes: the rope
// preview on the handle, the clamp that keeps the dragged handle within its stretch of the
// anchor, the attach test, the per-frame release check and the laying of a rope joint.
// DragHandle (the `DragNDrop` family) and PlayerController are both built on these.
#include "game/rope/handle_profile.hpp"
#include "platform/app/application.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"

namespace rw {
class Body2D;
class Collider2D;
class Engine;
class GameObject;
class LineStrip;
class SpringJoint2D;
class Transform;
struct Material;
}  // namespace rw

namespace rw::game::handle_drag {

constexpr float kAttachDistance = 1.0f;  // a release strictly nearer than this attaches
constexpr float kPreviewWidth = 0.2f;

// The handle's own spring joint and its anchor, the object of the spring's connected body.
void findSpring(GameObject& handle, Ref<SpringJoint2D>& spring, Ref<GameObject>& catapult);

// Width 0.2 at both ends and two points; the material only when one is given.
void shapePreview(LineStrip& preview, const Material* material);

// The clamp starts from where the anchor stands at the press.
void startClamp(Ray3& rayToMouse, float& maxStretchSqr, const GameObject& anchor, float maxStretch);

// Where the dragged handle goes: the pointer in world x/y, or, when that lies farther than the
// stretch from the anchor, the point at `maxStretch` along the clamp ray towards it (whose
// direction this sets). Equal counts as inside.
Vec2 clampedPointer(Engine& engine, Ray3& rayToMouse, const GameObject& anchor, float maxStretch, float maxStretchSqr);

// The attach test: the target collider's object strictly within 1 unit of the handle in x/y.
bool near(const Collider2D& target, const Transform& handle);

// The per-frame release check: the primary button released this frame in the editor, the
// first touch ended on the three phones, nothing elsewhere (the engine's release notification
// still comes).
bool releaseNoticed(Engine& engine, RuntimePlatform platform);

// Adds a rope joint to `holder` hanging `connected` from it, with only the given settings set.
SpringJoint2D* addRope(GameObject& holder, Body2D& connected, const RopeSettings& rope);

}  // namespace rw::game::handle_drag
