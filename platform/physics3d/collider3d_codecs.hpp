#pragma once
// How the 3D colliders' own field types read from scene files and write to --dump. Include only
// where types are registered (it brings the full JSON header).
#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {

// A capsule's axis: 0, 1 or 2 (local x, y or z), or "x", "y", "z". Written as the number.
template <>
struct FieldCodec<CapsuleCollider3D::Axis> {
  static constexpr bool isRef = false;
  static const char* label() { return "axis 0, 1 or 2 (x, y or z)"; }
  static void read(CapsuleCollider3D::Axis& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const CapsuleCollider3D::Axis& v);
};

}  // namespace rw
