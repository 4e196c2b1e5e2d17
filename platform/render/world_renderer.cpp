/*
 * Batches world drawing by texture and keeps each drawable component's place in the renderer in
 * step with its live state. Triangles gather in one borrowed mesh, and asking for it with another
 * texture draws what is there first, so batching does not change the drawing order.
 */
#include "platform/render/world_renderer.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/renderer.hpp"

namespace rw {

namespace {
uint64_t gCreated = 0;
}

RenderContext::RenderContext(SDL_Renderer* target, const Camera& camera, Mesh& mesh)
    : target_(target), camera_(camera), mesh_(mesh) {
  ppu_ = camera.pixelsPerUnit();
  originX_ = camera.pixelWidth() * 0.5f;
  originY_ = camera.pixelHeight() * 0.5f;
  camX_ = camera.viewCentre().x;
  camY_ = camera.viewCentre().y;
  mesh_.clear();
}

Mesh& RenderContext::mesh(Texture* texture) {
  if (texture != texture_) {
    // The gathered triangles belong to the old texture, so they are drawn before texture_ changes.
    flush();
    texture_ = texture;
  }
  return mesh_;
}

void RenderContext::flush() {
  if (!mesh_.empty()) mesh_.draw(target_, texture_);
}

WorldRenderer::WorldRenderer() : creation_(++gCreated) {}

bool WorldRenderer::setSortingLayer(std::string_view name) {
  auto layer = SortingLayer::named(name);
  if (!layer) {
    log::error("'" + gameObject().path() + "': unknown sorting layer '" + std::string(name) + "' (layers: " +
               SortingLayer::listText() + ")");
    return false;
  }
  sortingLayer = *layer;
  return true;
}

void WorldRenderer::onLive(bool live) {
  Renderer* renderer = services().find<Renderer>();
  // Repeated calls change nothing. Without a renderer registered_ keeps its value, so a later call
  // can still register the component.
  if (live == registered_ || !renderer) return;
  if (live) renderer->add(this);
  else renderer->remove(this);
  registered_ = live;
}

void WorldRenderer::onDetach() { onLive(false); }

void WorldRenderer::dumpState(nlohmann::json& out) const {
  out["visible"] = visible_;
  out["sortingLayer"] = std::string(sortingLayer.name());
  out["sortingOrder"] = sortingOrder;
}

}  // namespace rw
