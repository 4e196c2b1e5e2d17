#pragma once
// A thick line through a list of points: ropes, rope previews, guides. Drawn as one strip with
// mitred or rounded joints and round caps; the width runs from startWidth at the first point
// to endWidth at the last, and so does the colour.
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/stroke_point.hpp"
#include "platform/render/world_renderer.hpp"

namespace rw {

class LineStrip : public WorldRenderer {
 public:
  LineStrip();

  // Scene fields. Widths are world units.
  float startWidth = 0.1f, endWidth = 0.1f;
  Color color = Color::white();                 // multiplies everything
  Color startColor = Color::white(), endColor = Color::white();
  bool useWorldSpace = true;                    // false: points are in the object's local space
  Material material;                            // the rope look unless the scene says otherwise

  int positionCount() const { return static_cast<int>(points_.size()); }
  // New points start at the origin; extra ones are dropped.
  void setPositionCount(int count);
  // Out-of-range indices are ignored (position() gives the origin).
  void setPosition(int index, Vec3 position);
  Vec3 position(int index) const;
  const std::vector<Vec3>& positions() const { return points_; }
  void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  void setWidth(float start, float end) { startWidth = start; endWidth = end; }
  void setMaterial(Material m) { material = std::move(m); }
  void setColors(Color start, Color end) { startColor = start; endColor = end; }

  Bounds bounds() const override;
  void draw(RenderContext& context) override;
  void dumpState(nlohmann::json& out) const override;

  // Scene access to the point list (the "points" and "positionCount" fields).
  std::vector<Vec3>& pointsField() { return points_; }
  int& positionCountField() { return requestedCount_; }
  void onAttach() override;

 private:
  Vec3 worldPoint(size_t i) const;
  std::vector<Vec3> points_;
  int requestedCount_ = -1;  // "positionCount" from the scene, applied once attached
  std::vector<StrokePoint> stroke_;
};

}  // namespace rw
