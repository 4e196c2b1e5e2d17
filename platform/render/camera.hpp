#pragma once
// The main camera: orthographic, looking along +z from its position, `halfHeight` world units
// from the centre to the top of the view; the width follows the window's aspect, so a resize
// never distorts the picture. Scenes are laid out for a 16:9 screen: a window narrower than
// that still shows the whole 16:9 width, and the view grows upwards instead (more sky over the
// scene, the ground staying at the bottom edge), so nothing a level puts in its 16:9 view is
// ever cut off. A wider window shows more on both sides.
//
// Screen coordinates here are pixels with the origin at the bottom-left and y up (z carries the
// distance from the camera), which is what behaviours work in. The input script and
// screenshots use the top-left origin; Input converts.
#include <nlohmann/json_fwd.hpp>

#include <algorithm>

#include "platform/core/math.hpp"

namespace rw {

struct Ray3 {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera {
 public:
  Vec3 position{0, 0, -10};
  float halfHeight = 6;  // orthographic size
  Color skyTop{0.55f, 0.80f, 0.98f, 1};
  Color skyBottom{0.90f, 0.96f, 1.0f, 1};

  void setScreenSize(int width, int height) { width_ = width; height_ = height; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
  // The aspect scenes are laid out for.
  static constexpr float kLayoutAspect = 16.0f / 9.0f;
  // Half the height of what is shown: `halfHeight`, or more in a window narrower than 16:9.
  float viewHalfHeight() const { return std::max(halfHeight, halfHeight * kLayoutAspect / aspect()); }
  float halfWidth() const { return viewHalfHeight() * aspect(); }
  float pixelsPerUnit() const { return height_ / (2.0f * viewHalfHeight()); }

  // screen (x, y up, z = distance in front of the camera) -> world
  Vec3 screenToWorld(Vec3 screen) const;
  // world -> screen (x, y up, z = distance in front of the camera)
  Vec3 worldToScreen(Vec3 world) const;
  Ray3 screenRay(Vec2 screen) const;
  // World rectangle in view: min and max corners.
  // The middle of what is shown: above `position` when the view grew upwards.
  Vec2 viewCentre() const { return {position.x, position.y + viewHalfHeight() - halfHeight}; }
  Vec2 viewMin() const { return {viewCentre().x - halfWidth(), viewCentre().y - viewHalfHeight()}; }
  Vec2 viewMax() const { return {viewCentre().x + halfWidth(), viewCentre().y + viewHalfHeight()}; }

  // Reads the scene file's "camera" object (position, halfHeight, sky); throws FieldError.
  void configure(const nlohmann::json& settings);
  void reset() { *this = Camera{width_, height_}; }

  Camera() = default;

 private:
  Camera(int w, int h) : width_(w), height_(h) {}
  int width_ = 1280, height_ = 720;
};

}  // namespace rw
