// `TargetController`, the handle of the levels with the canvas controls that ropes the other
// way round: the joint is carried by the target object `_target` and holds the player body
// `_player`, and the handle always goes back to one fixed point. In the family's terms
// (handle_fields.hpp) `_target` plays `pointA` and `_player` plays `pointB`.
#include "game/rope/handle_profiles.hpp"
#include "game/rope/handle_rows.hpp"

namespace rw::game {

HandleProfile targetController() {
  return {
      .name = "TargetController",
      .fields = {"maxStretch", "catapultLineBack", "platform", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                 "drag", "initialPosition", "_player", "_target", "_springJoint", "_line", "knife", "ropemat",
                 "_targetCollider", "reference", "_dragTarget"},
      .initialPosition = {-6, 5.3f, -2},
      .returnFrom = Obj::none,
      .dragDepth = -3,
      .previewEnd = Obj::pointA,
      .pause = PauseFlag::uiController,
      .press = rows::pressWithoutHint(false),
      .dragMe = rows::dragMeReferenceFirst(),
      .attach = {{Op::returnHandle}, {Op::removePreview}, {Op::slotRelease}, {Op::on, Obj::knife},
                 {Op::slotImageOn}, {Op::slotJoint}, {Op::previewUpdate}},
      .miss = {{Op::returnHandle}, {Op::removePreview}, {Op::on, Obj::knife}},
      .afterRelease = {{Op::springOn}, {Op::dragEnd}, {Op::off, Obj::reference}, {Op::off, Obj::drag1}},
      .slots = {{.target = 0, .joint = 1, .holder = Obj::pointA, .connected = Obj::pointB, .released = Obj::pointB,
                 .image = Obj::line1,
                 .rope = rows::anchored(4.7f, 5, 1, {0, 0.6f})}},
  };
}

}  // namespace rw::game
