// How the camera fits a level's play area into windows of every aspect: the rectangle it
// shows, worked out by hand for a camera at the origin with a half-height of 6 (its 16:9 view
// is [-10.67, -6, 10.67, 6]).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>

#include "platform/core/field_codec.hpp"
#include "platform/render/camera.hpp"

namespace rw {
namespace {

constexpr float k169 = 6 * 16.0f / 9;  // half the width of the 16:9 view

struct Window {
  const char* name;
  int width, height;
};
constexpr Window k43{"4:3", 800, 600}, k169Window{"16:9", 1280, 720}, k219{"21:9", 2520, 1080};

struct FitCase {
  const char* what;
  std::optional<WorldRect> playArea;
  Window window;
  WorldRect view;
};

WorldRect viewOf(const Camera& camera) {
  Vec2 lo = camera.viewMin(), hi = camera.viewMax();
  return {lo.x, lo.y, hi.x, hi.y};
}

void expectRect(const WorldRect& got, const WorldRect& want) {
  EXPECT_NEAR(got.left, want.left, 1e-4f);
  EXPECT_NEAR(got.bottom, want.bottom, 1e-4f);
  EXPECT_NEAR(got.right, want.right, 1e-4f);
  EXPECT_NEAR(got.top, want.top, 1e-4f);
}

TEST(CameraFit, ThePlayAreaIsShownWholeWithTheLeastViewAndTheGroundAtTheBottom) {
  const WorldRect narrow{-6, -6, 6, 4}, wide{-14, -6, 14, 6}, offCentre{-10, -4, 2, 5}, high{-4, -2, 4, 9};
  const FitCase cases[] = {
      // Without a play area the 16:9 view is kept whole: taller at 4:3, wider at 21:9.
      {"none", std::nullopt, k43, {-k169, -6, k169, 10}},
      {"none", std::nullopt, k169Window, {-k169, -6, k169, 6}},
      {"none", std::nullopt, k219, {-14, -6, 14, 6}},
      // A narrower play area needs no more than the authored height at 4:3: less sky.
      {"narrow", narrow, k43, {-8, -6, 8, 6}},
      {"narrow", narrow, k169Window, {-k169, -6, k169, 6}},
      {"narrow", narrow, k219, {-14, -6, 14, 6}},
      // A wider one grows the view upwards until its width fits, even at 16:9.
      {"wide", wide, k43, {-14, -6, 14, 15}},
      {"wide", wide, k169Window, {-14, -6, 14, 9.75f}},
      {"wide", wide, k219, {-14, -6, 14, 6}},
      // Off to the left: the 4:3 view slides left just far enough to take in its left edge.
      {"off-centre", offCentre, k43, {-10, -6, 6, 6}},
      {"off-centre", offCentre, k169Window, {-k169, -6, k169, 6}},
      // Reaching above the authored top: the view slides up rather than cut it.
      {"high", high, k43, {-8, -3, 8, 9}},
      {"high", high, k169Window, {-k169, -3, k169, 9}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " at " + c.window.name);
    Camera camera;
    camera.setScreenSize(c.window.width, c.window.height);
    camera.halfHeight = 6;
    camera.setPlayArea(c.playArea);
    expectRect(viewOf(camera), c.view);
    // Never distorted: a world unit is as many pixels across as up.
    const WorldRect v = viewOf(camera);
    EXPECT_NEAR(c.window.width / v.width(), c.window.height / v.height(), 1e-3f);
    // And what is shown is where screen conversions put it.
    Vec3 corner = camera.screenToWorld({0, 0, 0});
    EXPECT_NEAR(corner.x, c.view.left, 1e-4f);
    EXPECT_NEAR(corner.y, c.view.bottom, 1e-4f);
  }
}

TEST(CameraFit, APlayAreaMovesWithTheCamera) {
  Camera camera;
  camera.setScreenSize(800, 600);
  camera.position = {2, 0, -10};
  camera.halfHeight = 6;
  camera.setPlayArea(WorldRect{-4, -6, 8, 4});  // 6 to each side of where the camera starts
  camera.position = {7, 1, -10};                // a follower moved it
  expectRect(camera.playArea(), {1, -5, 13, 5});
  expectRect(viewOf(camera), {-1, -5, 15, 7});
}

TEST(CameraFit, TheSceneFileDeclaresThePlayAreaInAnyOrderOfKeys) {
  Camera camera;
  camera.setScreenSize(800, 600);
  camera.configure(nlohmann::json::parse(R"({"playArea": [-6, -6, 6, 4], "position": [1, 0, -10], "halfHeight": 6})"));
  EXPECT_TRUE(camera.declaresPlayArea());
  expectRect(camera.playArea(), {-6, -6, 6, 4});
  camera.configure(nlohmann::json::parse(R"({"halfHeight": 5})"));
  EXPECT_FALSE(camera.declaresPlayArea()) << "a scene without one goes back to the 16:9 view";
  expectRect(camera.playArea(), {-5 * 16.0f / 9, -5, 5 * 16.0f / 9, 5});

  for (const char* bad : {R"({"playArea": [1, 0, -1, 2]})", R"({"playArea": [0, 0, 1]})", R"({"playArea": "all"})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(camera.configure(nlohmann::json::parse(bad)), FieldError);
  }
}

}  // namespace
}  // namespace rw
