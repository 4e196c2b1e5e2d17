/*
 * Enters sprites, line strips and trails in the program-wide type registry, giving each a name and
 * a list of named fields. Each type lists its own fields first, then passes its builder to one
 * shared template that appends the sorting and visibility fields. The main camera registers
 * through its own function, and the alpha hook for sprites goes in last.
 */
#include "platform/render/register_types.hpp"

#include "platform/anim/color_alpha_hook.hpp"
#include "platform/core/field_range.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/render/main_camera.hpp"
#include "platform/render/render_codecs.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/trail.hpp"

namespace rw {

// The fields every world renderer shares.
struct RendererFields {
  // T is deduced from the builder, so one body serves unrelated renderer classes; each needs
  // members called sortingLayer, sortingOrder and visible_, or the call does not compile.
  template <class T>
  static void add(TypeBuilder<T>& b) {
    // The lambdas return references, so a caller reaches the object's own member, not a copy. The
    // name in quotes is separate from the member's: "visible" leads to visible_.
    b.template field<SortingLayer>("sortingLayer", [](T& t) -> SortingLayer& { return t.sortingLayer; });
    b.template field<int>("sortingOrder", [](T& t) -> int& { return t.sortingOrder; });
    b.template field<bool>("visible", [](T& t) -> bool& { return t.visible_; });
  }
};

void registerRenderTypes() {
  auto& registry = TypeRegistry::instance();

  auto sprite = registry.add<Sprite>("Sprite")
                    .field("shape", &Sprite::shape)
                    .field("size", &Sprite::size)
                    .field("points", &Sprite::points)
                    .field("color", &Sprite::color)
                    .field("gradient", &Sprite::gradient)
                    .field("outline", &Sprite::outline)
                    .field("outlineWidth", &Sprite::outlineWidth)
                    .field("shadow", &Sprite::shadow)
                    .field("cornerRadius", &Sprite::cornerRadius)
                    .field("thickness", &Sprite::thickness)
                    .field("image", &Sprite::image);
  // The limit is attached by field name, so this string must stay the same as the one registered
  // above.
  limitField(sprite.info(), "size", ranges::kExtent);
  RendererFields::add(sprite);

  // "points" and "positionCount" are reached through methods that return references; a member
  // pointer cannot express that, hence the lambdas and the spelled-out field types.
  auto line = registry.add<LineStrip>("LineStrip")
                  .field("startWidth", &LineStrip::startWidth)
                  .field("endWidth", &LineStrip::endWidth)
                  .field<std::vector<Vec3>>("points", [](LineStrip& l) -> std::vector<Vec3>& { return l.pointsField(); })
                  .field<int>("positionCount", [](LineStrip& l) -> int& { return l.positionCountField(); })
                  .field("useWorldSpace", &LineStrip::useWorldSpace)
                  .field("color", &LineStrip::color)
                  .field("startColor", &LineStrip::startColor)
                  .field("endColor", &LineStrip::endColor)
                  .field("material", &LineStrip::material);
  RendererFields::add(line);

  auto trail = registry.add<Trail>("Trail")
                   .field<float>("time", [](Trail& t) -> float& { return t.timeField(); })
                   .field("startWidth", &Trail::startWidth)
                   .field("endWidth", &Trail::endWidth)
                   .field("color", &Trail::color)
                   .field("startColor", &Trail::startColor)
                   .field("endColor", &Trail::endColor)
                   .field("minVertexDistance", &Trail::minVertexDistance)
                   .field("emitting", &Trail::emitting)
                   .field("material", &Trail::material);
  // The builder is kept in a local because the shared template takes it by non-const reference,
  // which a temporary cannot bind to.
  RendererFields::add(trail);

  registerMainCameraType();
  // Animators fade sprites through their colour's alpha.
  addAlphaHook(colorAlphaHook<Sprite>());
}

}  // namespace rw
