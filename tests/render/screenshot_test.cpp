/*
 * Saves the headless picture as a PNG and checks the result from outside: the loaded pixels, the
 * bytes of two saves a frame apart, and the error when the place can't be written. A screenshot
 * holds the frame drawn last, so the tests load the small scene, which draws one, before they
 * save. They write below a temporary folder and remove it at their end.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "tests/render/render_fixture.hpp"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

const char* kSmallScene = R"(
  {"name": "Crate", "position": [-4, 0, 0],
   "components": [{"type": "Sprite", "shape": "box", "size": [2, 2], "color": "#ff0000", "shadow": true}]},
  {"name": "Rope", "components": [{"type": "LineStrip", "startWidth": 0.5, "endWidth": 0.5,
   "material": "#0000ff", "points": [[2, -2, 0], [2, 2, 0]]}]})";

// Only clears the path and leaves creating it to the caller; the process id keeps parallel runs
// out of each other's folders.
fs::path scratchDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("rw_render_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

// A file that can't be opened gives an empty string, so two missing files would compare equal; the
// saves are asserted first for that reason.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class RenderScreenshot : public RenderTest {};

TEST_F(RenderScreenshot, WritesThePictureIntoNewFolders) {
  scene(kSmallScene);
  fs::path dir = scratchDir("shot");
  fs::path file = dir / "nested" / "frame.png";
  ASSERT_TRUE(engine().renderer().saveScreenshot(file));

  SDL_Surface* shot = IMG_Load(file.string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  Rgb top = pixelOf(shot, 640, 2), bottom = pixelOf(shot, 640, 717);
  EXPECT_TRUE(top.near({0x20, 0x40, 0x60}, 4)) << top;
  EXPECT_TRUE(bottom.near({0xa0, 0xc0, 0xe0}, 4)) << bottom;
  EXPECT_EQ(pixelOf(shot, px(-4), py(0)), kRed);
  EXPECT_EQ(pixelOf(shot, px(2), py(0)), kBlue);
  // The shadow falls down and to the right, darker than the sky there, not over the top-left.
  Rgb sky = pixelOf(shot, px(-1), py(-1.05f));
  // The crate's lower right corner is at (-3, -1). This point is 0.05 units, three pixels, outside
  // it both ways; sky is read from the same row because the gradient runs from top to bottom.
  Rgb shade = pixelOf(shot, px(-2.95f), py(-1.05f));
  Rgb noShade = pixelOf(shot, px(-5.05f), py(1.05f));
  EXPECT_TRUE(noShade.near(pixelOf(shot, px(-7), py(1.05f)), 2)) << noShade;
  EXPECT_LT(shade.r + shade.g + shade.b, sky.r + sky.g + sky.b - 20) << shade << " vs " << sky;
  SDL_FreeSurface(shot);
  fs::remove_all(dir);
}

TEST_F(RenderScreenshot, SameSceneGivesTheSameBytes) {
  scene(kSmallScene);
  fs::path dir = scratchDir("same");
  ASSERT_TRUE(engine().renderer().saveScreenshot(dir / "a.png"));
  frames(1);
  ASSERT_TRUE(engine().renderer().saveScreenshot(dir / "b.png"));
  EXPECT_EQ(bytesOf(dir / "a.png"), bytesOf(dir / "b.png"));
  fs::remove_all(dir);
}

TEST_F(RenderScreenshot, UnwritablePlaceFailsWithAnError) {
  scene(kSmallScene);
  fs::path dir = scratchDir("blocked");
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, leaving a plain file where the save
  // needs a folder.
  std::ofstream(dir / "file") << "not a folder";
  log::clearCaptured();
  EXPECT_FALSE(engine().renderer().saveScreenshot(dir / "file" / "shot.png"));
  ASSERT_EQ(log::problems().size(), 1u);
  EXPECT_NE(log::problems()[0].find("screenshot"), std::string::npos) << log::problems()[0];
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rw::test
