#include <gtest/gtest.h>

#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw.hpp"
#include "platform/render/texture.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

// A texture outlives the renderer it was first drawn with, and its pixel can change between
// draws: the picture always shows its current pixel.
TEST(RenderTexture, OnePixelTextureAcrossRenderersAndEdits) {
  auto texture = std::make_shared<Texture>(1, 1);
  texture->setPixel(0, 0, {1, 0, 0, 1});
  EXPECT_EQ(texture->pixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(texture->pixel(3, 0), Color::clear());
  for (Color c : {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}) {
    Engine engine(EngineOptions{});
    texture->setPixel(0, 0, c);
    engine.renderer().drawWorld(engine.scene(), engine.camera());
    draw::texturedQuad(*texture, Rect{100, 100, 50, 50});
    Rgb got = pixelOf(engine.renderer().offscreen(), 125, 125);
    EXPECT_EQ(got, (Rgb{static_cast<int>(c.r * 255), 0, static_cast<int>(c.b * 255)}));
  }
}

}  // namespace
}  // namespace rw::test
