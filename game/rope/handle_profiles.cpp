#include "game/rope/handle_profiles.hpp"

namespace rw::game {

namespace {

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

Obj nth(Obj first, int k) { return static_cast<Obj>(static_cast<int>(first) + k); }

HandleProfile dragNDrop6() {
  HandleProfile p{
      .name = "DragNDrop6",
      .fields = {"maxStretch", "catapultLineBack", "platform", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                 "drag", "initialPosition", "pointB", "pointC", "pointD", "pointE", "pointF", "pointG", "pointH",
                 "pointI", "pointJ", "springJoint1", "springJoint2", "springJoint3", "springJoint4", "springJoint5",
                 "springJoint6", "springJoint7", "springJoint8", "line2", "line3", "line4", "line5", "line6", "line7",
                 "line8", "line9", "knife", "target1", "target2", "target3", "target4", "target5", "target6",
                 "target7", "target8", "ropemat", "reference", "drag1", "drag2"},
      .initialPosition = {0.13f, -0.79f, -3},
      .returnFrom = Obj::pointB,
      .dragDepth = 0,
      .previewEnd = Obj::ropeEnd,
      .press = {{Op::dragStart}, {Op::previewSetup}, {Op::clampStart}, {Op::logStretch}, {Op::springOff}},
      .dragMe = {{Op::on, Obj::reference}, {Op::on, Obj::drag1}, {Op::off, Obj::knife}, {Op::follow}},
      .attach = {{Op::slotLeadLog}, {Op::off, Obj::drag1}, {Op::on, Obj::knife}, {Op::returnHandle},
                 {Op::removePreview}, {Op::release, Obj::pointB}, {Op::slotImageOn}, {Op::slotJoint},
                 {Op::previewUpdate}, {Op::slotTask}},
      .miss = {{Op::returnHandle}, {Op::off, Obj::drag1}, {Op::removePreview}, {Op::release, Obj::pointB},
               {Op::on, Obj::knife}},
      .afterRelease = {{Op::springOn}, {Op::dragEnd}, {Op::off, Obj::reference}},
  };
  for (int k = 1; k <= 8; ++k)
    p.slots.push_back({.target = k, .joint = k, .holder = nth(Obj::pointC, k - 1), .connected = Obj::pointB,
                       .released = Obj::pointB, .image = nth(Obj::line2, k - 1),
                       .rope = {.distance = 2, .dampingRatio = 5, .frequency = 1,
                                .fastening = Fastening::connectedAnchor, .point = {0, 0.3f}},
                       .leadLog = k == 1 ? "testttt111" : "12345",
                       .stiffening = Stiffening{.wait = 1, .distance = 2, .joint = Stiffening::Joint::holderFirst}});
  return p;
}

HandleProfile dragNDrop8() {
  return {
      .name = "DragNDrop8",
      .fields = {"maxStretch", "catapultLineBack", "platform", "spring", "catapult", "rayToMouse", "maxStretchSqr",
                 "drag", "initialPosition", "pointB", "pointA", "pointC", "springJoint1", "springJoint2", "line1",
                 "line2", "knife", "target", "target1", "ropemat", "reference", "drag1"},
      .initialPosition = {0, 0, 0},
      .returnFrom = Obj::pointB,
      .previewEnd = Obj::pointB,
      .press = {{Op::dragStart}, {Op::previewSetup}, {Op::clampStart}, {Op::logStretch}, {Op::springOff}},
      .dragMe = {{Op::on, Obj::drag1}, {Op::off, Obj::knife}, {Op::on, Obj::reference}, {Op::follow}},
      .attach = {{Op::slotLeadLog}, {Op::off, Obj::drag1}, {Op::returnHandle}, {Op::removePreview},
                 {Op::slotRelease}, {Op::slotShorten}, {Op::on, Obj::knife}, {Op::slotImageOn}, {Op::slotJoint},
                 {Op::previewUpdate}},
      .miss = {{Op::returnHandle}, {Op::off, Obj::drag1}, {Op::removePreview}, {Op::on, Obj::knife}},
      .afterRelease = {{Op::dragEnd}, {Op::springOn}, {Op::off, Obj::reference}},
      .slots = {{.target = 0, .joint = 1, .holder = Obj::pointA, .connected = Obj::pointB, .released = Obj::pointB,
                 .image = Obj::line1,
                 .rope = {.distance = 3, .dampingRatio = 10, .frequency = 1, .fastening = Fastening::anchor,
                          .point = {0, 0.6f}}},
                {.target = 1, .joint = 2, .holder = Obj::pointC, .connected = Obj::pointB, .released = Obj::pointB,
                 .image = Obj::line2,
                 .rope = {.distance = 2, .dampingRatio = 10, .frequency = 1,
                          .fastening = Fastening::connectedAnchor, .point = {0, 0.3f}},
                 .leadLog = "12345", .shortenFirstJointOf = Obj::pointA, .shortenTo = 1}},
  };
}

}  // namespace

const std::vector<HandleProfile>& handleProfiles() {
  static const std::vector<HandleProfile> rows = [] {
    std::vector<HandleProfile> all{dragNDrop()};
    for (HandleProfile& p : singleTargetHandles()) all.push_back(std::move(p));
    all.push_back(targetController());
    return all;
  }();
  return rows;
}

const HandleProfile* findHandleProfile(std::string_view name) {
  for (const HandleProfile& p : handleProfiles())
    if (p.name == name) return &p;
  return nullptr;
}

const std::vector<HandleProfile>& upcomingHandleProfiles() {
  static const std::vector<HandleProfile> rows{dragNDrop6(), dragNDrop8()};
  return rows;
}

}  // namespace rw::game
