#pragma once
// The main camera: orthographic, looking along +z from its position, `halfHeight` world units
// from the centre to the top of the view; the width follows the window's aspect, so a resize
// never distorts the picture. Scenes are laid out for a 16:9 screen, and each declares its play
// area: the world rectangle that must be seen whole in any window (by default the 16:9 view
// itself). The view is fitted around it:
//   - it is never smaller than `halfHeight` tall, so a 16:9 window shows the authored picture;
//   - it grows only as much as the play area needs to fit the window's aspect, upwards from
//     the authored bottom edge (more sky over the scene, the ground staying at the bottom);
//   - its centre slides from the camera's position only as far as keeps the play area whole.
// A wider window shows more on both sides. The play area is declared where the camera starts
// and moves with it, so a camera that follows the player carries it along.
//
// Screen coordinates here are pixels with the origin at the bottom-left and y up (z carries the
// distance from the camera), which is what behaviours work in. The input script and
// screenshots use the top-left origin; Input converts.
#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "platform/core/math.hpp"

namespace rw {

struct Ray3 {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

// A world rectangle as scene files write it: [left, bottom, right, top].
struct WorldRect {
  float left = 0, bottom = 0, right = 0, top = 0;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  WorldRect moved(Vec2 by) const { return {left + by.x, bottom + by.y, right + by.x, top + by.y}; }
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

  // The world rectangle every window shows whole, where the camera is now.
  WorldRect playArea() const { return localPlayArea().moved(position.xy()); }
  // Declares the play area as seen from the camera's present position; nullopt goes back to
  // the 16:9 view.
  void setPlayArea(std::optional<WorldRect> area);
  bool declaresPlayArea() const { return playAreaFromPosition_.has_value(); }

  // Half the height of what is shown: `halfHeight`, or more where the play area needs it.
  float viewHalfHeight() const { return fit().halfHeight; }
  float halfWidth() const { return viewHalfHeight() * aspect(); }
  float pixelsPerUnit() const { return height_ / (2.0f * viewHalfHeight()); }

  // screen (x, y up, z = distance in front of the camera) -> world
  Vec3 screenToWorld(Vec3 screen) const;
  // world -> screen (x, y up, z = distance in front of the camera)
  Vec3 worldToScreen(Vec3 world) const;
  Ray3 screenRay(Vec2 screen) const;
  // World rectangle in view: min and max corners.
  // The middle of what is shown: above `position` when the view grew upwards, beside it when
  // it slid to keep the play area whole.
  Vec2 viewCentre() const { return fit().centre; }
  Vec2 viewMin() const { return {viewCentre().x - halfWidth(), viewCentre().y - viewHalfHeight()}; }
  Vec2 viewMax() const { return {viewCentre().x + halfWidth(), viewCentre().y + viewHalfHeight()}; }

  // Reads the scene file's "camera" object (position, halfHeight, playArea, sky); throws FieldError.
  void configure(const nlohmann::json& settings);
  void reset() { *this = Camera{width_, height_}; }

  Camera() = default;

 private:
  struct Fit {
    Vec2 centre;
    float halfHeight;
  };
  Fit fit() const;
  // The play area relative to `position`.
  WorldRect localPlayArea() const;

  Camera(int w, int h) : width_(w), height_(h) {}
  int width_ = 1280, height_ = 720;
  std::optional<WorldRect> playAreaFromPosition_;
};

}  // namespace rw
