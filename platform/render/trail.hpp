#pragma once
// A trail behind a moving object: it drops a point wherever the object has moved at least
// minVertexDistance and keeps each point for `time` seconds, narrowing and fading from the
// object (startWidth, startColor) to the oldest point (endWidth, endColor).
//
// Ages are in the engine's scaled time: while the time scale is 0 the trail stands still
// instead of shrinking away. A time of 0 (or less) keeps no points, so the trail vanishes at
// once. The trail starts afresh whenever it is switched on.
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/stroke_point.hpp"
#include "platform/render/world_renderer.hpp"

namespace rw {

class Trail : public WorldRenderer {
 public:
  // Scene fields. Widths and distances are world units; "time" is seconds.
  float startWidth = 0.25f, endWidth = 0;
  Color color = Color::white();  // multiplies the ramp
  Color startColor = Color::white(), endColor = Color::white().withAlpha(0);
  float minVertexDistance = 0.05f;
  bool emitting = true;          // false: no new points, the old ones still age away
  Material material;             // plain white unless the scene says otherwise

  float time() const { return time_; }
  void setTime(float seconds);
  float& timeField() { return time_; }
  void clear() { points_.clear(); }
  size_t pointCount() const { return points_.size(); }

  Bounds bounds() const override;
  void advance(double now) override;
  void draw(RenderContext& context) override;
  void onLive(bool live) override;
  void dumpState(nlohmann::json& out) const override;

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  float time_ = 0.5f;
  double now_ = 0;
  std::vector<Point> points_;
  std::vector<StrokePoint> stroke_;
};

}  // namespace rw
