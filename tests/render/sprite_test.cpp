/*
 * Follows sprites and line strips from their JSON fields to the result: the world box after scale
 * and rotation, the error text for a wrong field, and the pixels of a tinted image. The first two
 * groups run one body over a table of cases, and the bad fields are judged by the load alone,
 * without drawing a frame. The image test brings its own content folder, filled when the engine's
 * options are made and deleted after the base teardown.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/render/sprite.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

struct BoundsCase {
  const char* name;
  const char* transform;  // the object's placement
  // Corners of the axis-aligned world box. ScaledAndTurned: 2 x 1 doubled in x is 4 x 1, a quarter
  // turn makes it 1 x 4, and around (3, 1) that spans 2.5 to 3.5 and -1 to 3. Diagonal: half
  // extents 1 and 0.5 give (1 + 0.5) * 0.7071 = 1.06066 along both axes.
  Vec3 min, max;
};

class RenderSpriteBounds : public RenderTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(RenderSpriteBounds, FollowScaleAndRotation) {
  const BoundsCase& c = GetParam();
  scene(std::string(R"({"name": "S", )") + c.transform +
        R"(, "components": [{"type": "Sprite", "shape": "roundedBox", "size": [2, 1]}]})");
  const Sprite& s = *object("S").getComponent<Sprite>();
  Bounds own = s.spriteBounds();
  // The sprite's own box ignores the transform and stays 2 x 1 in each case.
  EXPECT_EQ(own.size, Vec3(2, 1, 0));
  Bounds b = s.bounds();
  auto expectNear = [](Vec3 got, Vec3 want, const char* which) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << which;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << which;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << which;
  };
  expectNear(b.min(), c.min, "min");
  expectNear(b.max(), c.max, "max");
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderSpriteBounds,
    ::testing::Values(BoundsCase{"Plain", R"("position": [3, 1, 2])", {2, 0.5f, 2}, {4, 1.5f, 2}},
                      BoundsCase{"ScaledAndTurned", R"("position": [3, 1, 0], "scale": [2, 1, 1], "rotation": 90)",
                                 {2.5f, -1, 0}, {3.5f, 3, 0}},
                      BoundsCase{"Diagonal", R"("rotation": 45)", {-1.06066f, -1.06066f, 0}, {1.06066f, 1.06066f, 0}}),
    [](const ::testing::TestParamInfo<BoundsCase>& c) { return std::string(c.param.name); });

struct BadField {
  const char* name;
  const char* fields;
  const char* message;  // part of the load error
};

class RenderBadField : public RenderTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(RenderBadField, FailsTheLoadSayingWhy) {
  std::string fields = GetParam().fields;
  // The cases name no component type: fields that mention a material go to a LineStrip and the
  // others to a Sprite, so a Sprite case must not contain that word.
  const char* type = fields.find("material") != std::string::npos ? "LineStrip" : "Sprite";
  // Calls the loader directly because it returns the error as text; after a successful load that
  // text is empty and the search below fails.
  std::string error = engine().scenes().loadFromText(
      "bad", std::string(R"({"objects": [{"name": "S", "components": [{"type": ")") + type + "\", " + fields + "}]}]}");
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderBadField,
    ::testing::Values(
        BadField{"UnknownLayer", R"("sortingLayer": "Front")", "(layers: Background, Default, Foreground, Effects)"},
        BadField{"UnknownShape", R"("shape": "blob")", "unknown shape 'blob'"},
        BadField{"ImageOutsideContent", R"("image": "../secret.png")", "plain name inside the content folder"},
        BadField{"MissingImage", R"("image": "sprites/none.png")", "not found in the content folder"},
        BadField{"UnknownMaterial", R"("material": "hemp")", "material (colour, \"rope\""},
        BadField{"UnknownTextureMode", R"("material": {"texture": "rope", "textureMode": "wrap"})", "\"stretch\" or \"tile\""}),
    [](const ::testing::TestParamInfo<BadField>& c) { return std::string(c.param.name); });

// Content in a folder of its own, holding one white picture.
class RenderSpriteImage : public RenderTest {
 protected:
  // The picture must exist before a scene asks for it, so the folder is filled here, where the
  // content root is handed over.
  EngineOptions options() override {
    root_ = fs::temp_directory_path() / ("rw_render_content_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "sprites");
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    IMG_SavePNG(white, (root_ / "sprites" / "white.png").string().c_str());
    SDL_FreeSurface(white);
    EngineOptions o;
    o.contentRoot = root_;
    return o;
  }
  // The base teardown goes first, so the content folder is still there while it runs.
  void TearDown() override {
    RenderTest::TearDown();
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(RenderSpriteImage, ImageIsTintedByTheColour) {
  scene(R"({"name": "S", "rotation": 30, "components": [{"type": "Sprite", "image": "sprites/white.png",
            "size": [2, 2], "color": "#0000ff"}]},
           {"name": "T", "position": [4, 0, 0], "components": [{"type": "Sprite", "image": "sprites/white.png"}]})");
  // White multiplied by the tint is exactly the tint; T names no colour and shows the image
  // unchanged.
  EXPECT_EQ(pixel(px(0), py(0)), kBlue);
  EXPECT_EQ(pixel(px(4), py(0)), Rgb(255, 255, 255));
}

}  // namespace
}  // namespace rw::test
