/*
 * Describes the water surface to the type registry, tying each field name to the member that holds
 * its value.
 */
#include "platform/water/register_types.hpp"

#include "platform/render/render_codecs.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/water/water_surface.hpp"

namespace rw {

// The sorting fields belong to the base class, so a plain member pointer would have the base's
// type; the casts turn them into members of WaterSurface2D, like the rest. "visible" goes through
// an accessor that returns a reference, so it can be read and written in place.
void registerWaterTypes() {
  TypeRegistry::instance()
      .add<WaterSurface2D>("WaterSurface2D")
      .field("size", &WaterSurface2D::size)
      .field("resolution", &WaterSurface2D::resolution)
      .field("stiffness", &WaterSurface2D::stiffness)
      .field("damping", &WaterSurface2D::damping)
      .field("spread", &WaterSurface2D::spread)
      .field("splashSpeed", &WaterSurface2D::splashSpeed)
      .field("color", &WaterSurface2D::color)
      .field("deepColor", &WaterSurface2D::deepColor)
      .field("crestColor", &WaterSurface2D::crestColor)
      .field("crestWidth", &WaterSurface2D::crestWidth)
      .field("buoyancy", &WaterSurface2D::buoyancy)
      .field("drag", &WaterSurface2D::drag)
      .field("sortingLayer", static_cast<SortingLayer WaterSurface2D::*>(&WorldRenderer::sortingLayer))
      .field("sortingOrder", static_cast<int WaterSurface2D::*>(&WorldRenderer::sortingOrder))
      .field<bool>("visible", [](WaterSurface2D& w) -> bool& { return w.visibleField(); });
}

}  // namespace rw
