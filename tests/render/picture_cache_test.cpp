// The software picture is drawn again only where it changed. Whatever changed (an object, the
// camera, the sky, a label, the picture's size), the picture after the change must be exactly
// the picture drawn whole of the same state, and a frame in which nothing changed draws nothing.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/picture_cache.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/ui_text.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

// Still shapes of every kind (shadows, outlines, gradients, a ring, a polygon), a ball, and a
// label over them.
constexpr const char* kStillScene = R"({"camera": {"sky": ["#305080", "#c0d8f0"]}, "objects": [
  {"name": "Hill", "position": [-4, -4, 0], "components": [{"type": "Sprite", "shape": "polygon",
    "points": [[-6, 0], [0, 3], [6, 0], [6, -3], [-6, -3]], "color": "#4a8a3a", "gradient": "#2a5a2a"}]},
  {"name": "Box", "position": [3, -2, 0], "rotation": 20, "components": [{"type": "Sprite", "shape": "roundedBox",
    "size": [3, 1.5], "cornerRadius": 0.3, "color": "#c08040", "outline": "#402010", "outlineWidth": 0.1, "shadow": true}]},
  {"name": "Ring", "position": [-5, 3, 0], "components": [{"type": "Sprite", "shape": "ring", "size": [2, 2],
    "thickness": 0.2, "color": "#ffffff"}]},
  {"name": "Ball", "position": [0, 1, 0], "components": [{"type": "Sprite", "shape": "circle", "size": [1.2, 1.2],
    "color": "#f2b632", "outline": "#804000", "outlineWidth": 0.08, "shadow": true}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [{"type": "UIRect", "size": [400, 80]},
      {"type": "UIText", "text": "Level 1", "fontSize": 40, "shadow": true, "outline": "#203040"}]}]}]})";

class PictureCacheTest : public RenderTest {
 protected:
  std::vector<uint32_t> picture() {
    SDL_Surface* s = engine().renderer().offscreen();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    return out;
  }
  // Pixels the last frame drew again, and whether that was the whole picture.
  long long changedPixels() {
    long long n = 0;
    for (const SDL_Rect& r : engine().renderer().changedParts()) n += static_cast<long long>(r.w) * r.h;
    return n;
  }
  long long wholePicture() {
    SDL_Surface* s = engine().renderer().offscreen();
    return static_cast<long long>(s->w) * s->h;
  }
};

enum class Drawn { Nothing, Part, Some, Whole };

TEST_F(PictureCacheTest, AfterAChangeThePictureIsTheOneDrawnWhole) {
  struct Case {
    const char* what;
    std::function<void()> change;
    Drawn drawn;
  };
  const Case cases[] = {
      {"nothing", [] {}, Drawn::Nothing},
      {"an object moved", [this] { object("Ball").transform().setPosition({0.4f, 1.3f, 0}); },
       Drawn::Part},
      {"an object moved under the label", [this] { object("Ball").transform().setPosition({0.3f, 0.3f, 0}); },
       Drawn::Part},
      {"an object turned", [this] { object("Box").transform().setRotation(Quat::fromEuler({0, 0, 35})); },
       Drawn::Part},
      {"a colour changed", [this] { object("Hill").getComponent<Sprite>()->color = Color(0.3f, 0.5f, 0.9f, 1); }, Drawn::Part},
      {"an object went", [this] { object("Ring").setActive(false); }, Drawn::Part},
      {"a label changed", [this] { object("Canvas/Label").getComponent<UIText>()->setText("Level 12"); },
       Drawn::Part},
      {"the camera moved", [this] { engine().camera().position.x += 0.25f; }, Drawn::Some},
      {"the sky changed", [this] { engine().camera().skyTop = Color(0.1f, 0.1f, 0.3f, 1); },
       Drawn::Whole},
      {"the picture's size changed", [this] { engine().renderer().resized(800, 600); }, Drawn::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(kStillScene);
    frames(2);
    c.change();
    frames(1);
    const std::vector<uint32_t> changed = picture();
    const long long drawn = changedPixels();
    switch (c.drawn) {
      case Drawn::Nothing: EXPECT_EQ(drawn, 0); break;
      case Drawn::Part: EXPECT_GT(drawn, 0); EXPECT_LT(drawn, wholePicture()); break;
      case Drawn::Some: EXPECT_GT(drawn, 0); break;
      case Drawn::Whole: EXPECT_EQ(drawn, wholePicture()); break;
    }
    // The same state drawn whole.
    engine().renderer().drawnOver();
    frames(1);
    EXPECT_EQ(changedPixels(), wholePicture());
    EXPECT_TRUE(picture() == changed) << "the picture differs from the one drawn whole";
  }
}

// Dots all over the picture move a little: each is drawn again in a part of its own (at most
// eight, the closest joined), not in one box around them all.
TEST_F(PictureCacheTest, ScatteredChangesAreDrawnApart) {
  std::string dots;
  for (int i = 0; i < 12; ++i)
    dots += std::string(i ? "," : "") + R"({"name": "Dot)" + std::to_string(i) + R"(", "position": [)" +
            std::to_string(-7 + (i % 4) * 4.5) + ", " + std::to_string(-3.5 + (i / 4) * 3.5) +
            R"(, 0], "components": [{"type": "Sprite", "shape": "circle", "size": [0.5, 0.5], "color": "#ffffff"}]})";
  load(R"({"camera": {"sky": ["#305080", "#c0d8f0"]}, "objects": [)" + dots + "]}");
  frames(2);
  for (int i = 0; i < 12; ++i) {
    Transform& t = object("Dot" + std::to_string(i)).transform();
    t.setPosition(t.position() + Vec3{0.05f, 0.05f, 0});
  }
  frames(1);
  const std::vector<uint32_t> changed = picture();
  EXPECT_LE(engine().renderer().changedParts().size(), 8u);
  EXPECT_GT(changedPixels(), 0);
  EXPECT_LT(changedPixels(), wholePicture() / 10);
  engine().renderer().drawnOver();
  frames(1);
  EXPECT_TRUE(picture() == changed) << "the picture differs from the one drawn whole";
}

// A large part is drawn by two threads in blocks of rows, the label's texts too: the picture is
// the one a single thread draws, whatever the picture's height.
TEST_F(PictureCacheTest, TwoThreadsDrawThePictureOneDraws) {
  struct Threads {
    int before = PictureCache::threads();
    ~Threads() { PictureCache::setThreads(before); }
  } restore;
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{701, 517}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    load(kStillScene);
    engine().renderer().resized(width, height);
    std::vector<uint32_t> drawn[2];
    for (int threads : {1, 2}) {
      PictureCache::setThreads(threads);
      engine().renderer().drawnOver();
      frames(1);
      ASSERT_EQ(changedPixels(), wholePicture());
      drawn[threads - 1] = picture();
    }
    EXPECT_TRUE(drawn[0] == drawn[1]) << "two threads drew another picture";
  }
}

}  // namespace
}  // namespace rw::test
