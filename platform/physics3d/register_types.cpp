/*
 * Makes the three collider types known to the type registry, with their scene fields and allowed
 * ranges, and reads and writes the capsule's axis. addCollider declares the shared fields first
 * and returns the builder, to which each type adds its own before limits are set on the finished
 * entry.
 */
#include "platform/physics3d/register_types.hpp"

#include <array>
#include <string_view>

#include "platform/physics3d/box_collider3d.hpp"
#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/physics3d/collider3d_codecs.hpp"
#include "platform/physics3d/sphere_collider3d.hpp"
#include "platform/core/field_range.hpp"
#include "platform/core/type_builder.hpp"

namespace rw {

namespace {

// The order must match the enum's values, because the index found here is cast straight to an
// axis.
constexpr std::array<std::string_view, 3> kAxisNames = {"x", "y", "z"};

// The fields every collider shares, declared on the base class.
template <class C>
TypeBuilder<C> addCollider(const char* name) {
  // The casts turn pointers to base members into pointers to members of C, the type being built.
  return TypeRegistry::instance()
      .add<C>(name)
      .field("isTrigger", static_cast<bool C::*>(&Collider3D::isTrigger))
      .field("center", static_cast<Vec3 C::*>(&Collider3D::center));
}

}  // namespace

void FieldCodec<CapsuleCollider3D::Axis>::read(CapsuleCollider3D::Axis& v, const nlohmann::json& j, LoadContext&) {
  // The range is checked in 64 bits before narrowing to int, so a huge number cannot wrap round to
  // a valid axis. 1.0 is refused, being a floating-point value.
  if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 2) {
    v = static_cast<CapsuleCollider3D::Axis>(j.get<int>());
    return;
  }
  // Names must match exactly, so "X" fails.
  if (j.is_string())
    for (size_t i = 0; i < kAxisNames.size(); ++i)
      if (j.get<std::string>() == kAxisNames[i]) {
        v = static_cast<CapsuleCollider3D::Axis>(i);
        return;
      }
  codec::fail("an axis: 0, 1 or 2 (or \"x\", \"y\", \"z\")", j);
}

nlohmann::json FieldCodec<CapsuleCollider3D::Axis>::write(const CapsuleCollider3D::Axis& v) { return static_cast<int>(v); }

void registerPhysics3DTypes() {
  auto capsule = addCollider<CapsuleCollider3D>("CapsuleCollider3D")
                     .field("radius", &CapsuleCollider3D::radius)
                     .field("height", &CapsuleCollider3D::height)
                     .field("direction", &CapsuleCollider3D::direction);
  // The direction needs no limit here, as its codec accepts only the three axes.
  limitField(capsule.info(), "radius", ranges::kSize);
  limitField(capsule.info(), "height", ranges::kExtent);
  auto sphere = addCollider<SphereCollider3D>("SphereCollider3D").field("radius", &SphereCollider3D::radius);
  limitField(sphere.info(), "radius", ranges::kSize);
  auto box = addCollider<BoxCollider3D>("BoxCollider3D").field("size", &BoxCollider3D::size);
  limitField(box.info(), "size", ranges::kSize);
}

}  // namespace rw
