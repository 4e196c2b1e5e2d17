/*
 * Defines the base handle's row and joins it with the rows from the family's other parts into one
 * table. The table is built on the first call to handleProfiles and stays unchanged, so references
 * and pointers into it remain valid for registration and for findHandleProfile's callers.
 */
#include "game/rope/handle_profiles.hpp"

namespace rw::game {

namespace {

// `attach` can update the preview after removePreview because the removal waits for the end of the
// frame. The slot is latched by default, so a release near the target while springJoint1 still
// exists runs `miss`.
HandleProfile dragNDrop() {
  return {
      .name = "DragNDrop",
      .fields = {"maxStretch", "platform", "catapultLineBack", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                 "drag", "initialPosition", "pointB", "pointA", "springJoint1", "line1", "knife", "ropemat", "target",
                 "reference", "hand", "swipehand", "drag1", "ropecon"},
      .initialPosition = {0, -2.2f, -3},
      .returnFrom = Obj::pointB,
      .dragDepth = -3,
      .previewEnd = Obj::ropeEnd,
      .logPreviewPosition = true,
      .create = {{Op::on, Obj::hand}},
      .press = {{Op::dragStart}, {Op::previewSetup}, {Op::clampStart}, {Op::springOff}, {Op::off, Obj::hand}},
      .dragMe = {{Op::on, Obj::drag1}, {Op::off, Obj::knife}, {Op::on, Obj::reference}, {Op::follow}},
      .attach = {{Op::on, Obj::swipehand}, {Op::returnHandle}, {Op::removePreview}, {Op::slotRelease},
                 {Op::on, Obj::knife}, {Op::slotImageOn}, {Op::slotJoint}, {Op::previewUpdate}},
      .miss = {{Op::returnHandle}, {Op::removePreview}, {Op::on, Obj::knife}},
      .afterRelease = {{Op::off, Obj::drag1}, {Op::dragEnd}, {Op::springOn}, {Op::off, Obj::reference}},
      .slots = {{.target = 0, .joint = 1, .holder = Obj::pointB, .connected = Obj::pointA, .released = Obj::pointB,
                 .image = Obj::line1,
                 .rope = {.distance = 3, .dampingRatio = 5, .frequency = 1, .fastening = Fastening::anchor,
                          .point = {0, 0.3f}}}},
  };
}

}  // namespace

const std::vector<HandleProfile>& handleProfiles() {
  static const std::vector<HandleProfile> rows = [] {
    std::vector<HandleProfile> all{dragNDrop()};
    // These three share one signature and return lists, so they can be looped over;
    // targetController returns a single row and is added by itself.
    for (auto family : {singleTargetHandles, twoTargetHandles, multiTargetHandles})
      for (HandleProfile& p : family()) all.push_back(std::move(p));
    all.push_back(targetController());
    return all;
  }();
  return rows;
}

// The match is exact, and an unknown name gives nullptr.
const HandleProfile* findHandleProfile(std::string_view name) {
  for (const HandleProfile& p : handleProfiles())
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace rw::game
