#pragma once
// The base of every component that draws into the world (sprites, line strips, trails).
// While live (active in the hierarchy and enabled) it is registered with the renderer, which
// draws all of them each frame by sorting layer, then sorting order, then depth (larger world
// z is farther and drawn first), then creation order.
#include <cstdint>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/bounds.hpp"
#include "platform/render/sorting_layer.hpp"

struct SDL_Renderer;

namespace rw {

class Camera;
class Mesh;
class Texture;

// What a renderer draws with: the camera's mapping to screen pixels (top-left origin, y down)
// and a shared mesh that is drawn whenever the texture changes.
class RenderContext {
 public:
  RenderContext(SDL_Renderer* target, const Camera& camera, Mesh& mesh);
  ~RenderContext() { flush(); }

  const Camera& camera() const { return camera_; }
  SDL_Renderer* target() const { return target_; }
  Vec2 toScreen(Vec3 world) const { return {originX_ + (world.x - camX_) * ppu_, originY_ - (world.y - camY_) * ppu_}; }
  float pixelsPerUnit() const { return ppu_; }
  // The mesh to add triangles to for `texture` (nullptr: plain colours), drawing what came
  // before when the texture changes.
  Mesh& mesh(Texture* texture);
  void flush();

 private:
  SDL_Renderer* target_;
  const Camera& camera_;
  Mesh& mesh_;
  Texture* texture_ = nullptr;
  float ppu_, originX_, originY_, camX_, camY_;
};

class WorldRenderer : public Component {
 public:
  WorldRenderer();

  // Scene fields.
  SortingLayer sortingLayer;
  int sortingOrder = 0;

  std::string_view sortingLayerName() const { return sortingLayer.name(); }
  // False (and a logged error naming the layers) for an unknown name; the layer stays.
  bool setSortingLayer(std::string_view name);

  // Drawn only while visible (and live). The flag is separate from the component's enabled.
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }

  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  virtual void draw(RenderContext& context) = 0;
  // Called once a frame for every live renderer, visible or not and drawn or not; `now` is
  // the engine's scaled time in seconds.
  virtual void advance(double now) { (void)now; }

  uint64_t creationIndex() const { return creation_; }

  void onLive(bool live) override;
  void onDetach() override;
  void dumpState(nlohmann::json& out) const override;

 protected:
  bool visible_ = true;

 private:
  friend struct RendererFields;
  uint64_t creation_;
  bool registered_ = false;
};

}  // namespace rw
