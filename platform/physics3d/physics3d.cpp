#include "platform/physics3d/physics3d.hpp"

namespace rw {

Physics3D::Physics3D() = default;
Physics3D::~Physics3D() = default;
void Physics3D::step(float) {}
std::optional<RaycastHit3D> Physics3D::raycast(Vec3, Vec3, float) const { return std::nullopt; }

}  // namespace rw
