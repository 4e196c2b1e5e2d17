#include "platform/render/renderer.hpp"

namespace rw {

struct Renderer::Impl {
  RenderOptions options;
};

Renderer::Renderer(const RenderOptions& options) : impl_(std::make_unique<Impl>()) { impl_->options = options; }
Renderer::~Renderer() = default;
int Renderer::width() const { return impl_->options.width; }
int Renderer::height() const { return impl_->options.height; }
bool Renderer::hasWindow() const { return !impl_->options.headless; }
void Renderer::drawWorld(Scene&, const Camera&) {}
void Renderer::present() {}
bool Renderer::saveScreenshot(const std::filesystem::path&) { return false; }
void Renderer::resized(int w, int h) { impl_->options.width = w; impl_->options.height = h; }

}  // namespace rw
