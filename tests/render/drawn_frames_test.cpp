// Headless runs draw only the frames someone looks at. A frame drawn after many undrawn ones
// must look exactly as it would had every frame been drawn: trails, water and anything else
// that builds up over frames keeps building while nothing is drawn.
#include <gtest/gtest.h>

#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "tests/render/scripted_picture.hpp"

namespace rw::test {
namespace {

TEST(DrawnFrames, OneDrawnFrameAfterUndrawnOnesLooksLikeARunDrawnThroughout) {
  // The sandbox has the pointer's trail; level 1 has water and the cutter's trail.
  for (const char* scene : {"sandbox", "level1"}) {
    SCOPED_TRACE(scene);
    ScriptedPicture everyFrame = playScene(scene, 27, Drawn::EveryFrame);
    ScriptedPicture lastOnly = playScene(scene, 27, Drawn::OnlyTheLast);
    EXPECT_EQ(everyFrame.framesDrawn, 27);
    EXPECT_EQ(lastOnly.framesDrawn, 1);
    EXPECT_TRUE(everyFrame.pixels == lastOnly.pixels) << "the pictures differ";
  }
}

TEST(DrawnFrames, AHeadlessEngineDrawsNothingUnlessAsked) {
  Engine engine(EngineOptions{});
  long long drawn = 0;
  engine.setAfterRender([&](long long) { ++drawn; });
  for (int i = 0; i < 3; ++i) engine.frame(Engine::kHeadlessFrame);
  EXPECT_EQ(drawn, 0);
  EXPECT_FALSE(engine.renderer().drawing());
  engine.setDrawing(true);
  engine.frame(Engine::kHeadlessFrame);
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace rw::test
