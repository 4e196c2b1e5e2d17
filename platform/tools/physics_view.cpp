#include "platform/tools/physics_view.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/physics2d.hpp"
#include "platform/physics3d/collider3d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace rw {
namespace {

constexpr ImU32 kSolid = IM_COL32(80, 255, 120, 230);
constexpr ImU32 kMoving = IM_COL32(90, 180, 255, 230);
constexpr ImU32 kTrigger = IM_COL32(255, 170, 40, 230);
constexpr ImU32 kJoint = IM_COL32(255, 255, 255, 230);
constexpr ImU32 kCollider3D = IM_COL32(255, 90, 220, 230);
constexpr ImU32 kPlayArea = IM_COL32(255, 255, 0, 200);

// World to Dear ImGui's coordinates (window units from the top-left; the camera works in the
// renderer's pixels from the bottom-left, which differ on a high-density screen).
class Projection {
 public:
  explicit Projection(Engine& engine) : camera_(engine.camera()), height_(static_cast<float>(engine.renderer().height())) {
    ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    scale_ = ImVec2(scale.x > 0 ? scale.x : 1, scale.y > 0 ? scale.y : 1);
  }
  ImVec2 operator()(Vec2 world) const {
    Vec3 p = camera_.worldToScreen({world.x, world.y, 0});
    return ImVec2(p.x / scale_.x, (height_ - p.y) / scale_.y);
  }
  float length(float world) const { return world * camera_.pixelsPerUnit() / scale_.y; }

 private:
  const Camera& camera_;
  float height_;
  ImVec2 scale_;
};

// Text that reads over any picture: a dark rim under the letters.
void drawLabel(ImDrawList& list, ImVec2 at, ImU32 colour, const char* text) {
  constexpr ImU32 kRim = IM_COL32(0, 0, 0, 200);
  for (ImVec2 d : {ImVec2(-1, 0), ImVec2(1, 0), ImVec2(0, -1), ImVec2(0, 1)}) list.AddText(ImVec2(at.x + d.x, at.y + d.y), kRim, text);
  list.AddText(at, colour, text);
}

void drawPolyline(ImDrawList& list, const std::vector<ImVec2>& points, ImU32 colour, bool closed) {
  list.AddPolyline(points.data(), static_cast<int>(points.size()), colour, closed ? ImDrawFlags_Closed : 0, 1.5f);
}

void draw2D(ImDrawList& list, const Projection& at, Physics2D& physics) {
  std::vector<Physics2D::DebugShape> shapes;
  std::vector<Physics2D::DebugJoint> joints;
  physics.debugShapes(shapes, joints);
  for (const auto& s : shapes) {
    ImU32 colour = s.trigger ? kTrigger : s.moving ? kMoving : kSolid;
    if (s.outline.empty()) {
      list.AddCircle(at(s.centre), at.length(s.radius), colour, 0, 1.5f);
      continue;
    }
    std::vector<ImVec2> points;
    for (Vec2 p : s.outline) points.push_back(at(p));
    drawPolyline(list, points, colour, s.outline.size() > 2);
  }
  for (const auto& j : joints) {
    ImVec2 a = at(j.a), b = at(j.b);
    list.AddLine(a, b, kJoint, 1.5f);
    list.AddCircleFilled(a, 3, kJoint);
    list.AddCircleFilled(b, 3, kJoint);
    if (j.length <= 0) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", j.length);
    drawLabel(list, ImVec2((a.x + b.x) / 2 + 4, (a.y + b.y) / 2), kJoint, text);
  }
}

// The outline, seen along the view, of a few core points grown by a radius: the convex hull of
// the points, then a circle around each (a sphere: one circle; a capsule: its two ends and the
// hull's two sides).
void drawCoreShape(ImDrawList& list, const Projection& at, const CoreShape& shape, ImU32 colour) {
  std::vector<ImVec2> points;
  for (int i = 0; i < shape.count; ++i) points.push_back(at(shape.points[static_cast<size_t>(i)].xy()));
  std::sort(points.begin(), points.end(), [](ImVec2 a, ImVec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](ImVec2 o, ImVec2 a, ImVec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<ImVec2> hull;
  for (int pass = 0; pass < 2; ++pass) {  // lower hull, then upper
    size_t base = hull.size();
    for (ImVec2 p : points) {
      while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  float r = at.length(shape.radius);
  if (r <= 0 || hull.size() <= 1) {
    if (hull.size() > 1) drawPolyline(list, hull, colour, true);
    if (r > 0 && !points.empty()) list.AddCircle(points.front(), r, colour, 0, 1.5f);
    return;
  }
  for (ImVec2 p : hull) list.AddCircle(p, r, colour, 0, 1.5f);
  drawPolyline(list, hull, colour, true);
}

void draw3D(ImDrawList& list, const Projection& at, Scene& scene) {
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (Collider3D* c : object->getComponents<Collider3D>())
      if (c->isActiveAndEnabled()) drawCoreShape(list, at, c->worldShape(), c->isTrigger ? kTrigger : kCollider3D);
  }
}

// The scene's play area, which every window shows whole, where the camera is now.
void drawPlayArea(ImDrawList& list, const Projection& at, const Camera& camera) {
  WorldRect area = camera.playArea();
  ImVec2 topLeft = at({area.left, area.top});
  ImVec2 bottomRight = at({area.right, area.bottom});
  list.AddRect(topLeft, bottomRight, kPlayArea, 0, 0, 2.0f);
  drawLabel(list, ImVec2(topLeft.x + 6, bottomRight.y - 18), kPlayArea, "play area");
}

}  // namespace

void PhysicsView::draw(Engine& engine) {
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  Projection at(engine);
  draw2D(list, at, engine.physics2d());
  draw3D(list, at, engine.scene());
  drawPlayArea(list, at, engine.camera());
}

}  // namespace rw
