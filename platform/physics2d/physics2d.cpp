#include "platform/physics2d/physics2d.hpp"

namespace rw {

struct Physics2D::Impl {
  Vec2 gravity{0, -9.81f};
};

Physics2D::Physics2D() : impl_(std::make_unique<Impl>()) {}
Physics2D::~Physics2D() = default;
void Physics2D::step(float) {}
Collider2D* Physics2D::pick(Vec2) const { return nullptr; }
Vec2 Physics2D::gravity() const { return impl_->gravity; }
void Physics2D::setGravity(Vec2 g) { impl_->gravity = g; }

}  // namespace rw
