// A fast swipe across a rope image cuts it; the same swipe beside it does not.
#include <cmath>
#include <ostream>
#include <sstream>

#include "tests/cutter/cutter_fixture.hpp"

namespace rw::game::test {
namespace {

// 1280 x 720 pixels and a half-height of 6: 60 pixels per world unit, origin at the centre.
constexpr float kPixelsPerUnit = 60;
Vec2 toScriptPixels(Vec2 world) { return {640 + world.x * kPixelsPerUnit, 360 - world.y * kPixelsPerUnit}; }

// A press at `from`, moves every frame at `pixelsPerSecond` (60 frames a second) to `to`, and
// the release there.
std::string swipeScript(Vec2 from, Vec2 to, float pixelsPerSecond, long long startFrame) {
  Vec2 a = toScriptPixels(from), b = toScriptPixels(to);
  float perFrame = pixelsPerSecond / 60;
  int steps = std::max(1, static_cast<int>(std::ceil((b - a).length() / perFrame)));
  std::ostringstream s;
  s << "at " << startFrame << " down " << a.x << " " << a.y << "\n";
  for (int i = 1; i <= steps; ++i) {
    Vec2 p = a + (b - a) * (static_cast<float>(i) / steps);
    s << "at " << startFrame + i << " move " << p.x << " " << p.y << "\n";
  }
  s << "at " << startFrame + steps + 1 << " up " << b.x << " " << b.y << "\n";
  return s.str();
}

class CutterSwipeTest : public CutterTest {
 protected:
  // A rope image from (-2, 0) to (2, 0) tagged "rope2D", holding "Crate" by one joint; the
  // cutter waits above it, so the jump to a press below crosses the rope.
  void loadRope() {
    json objects = json::array({
        {{"name", "EndA"}, {"position", {-2, 0, 0}}},
        {{"name", "EndB"}, {"position", {2, 0, 0}}},
        {{"name", "Hint"}},
        {{"name", "Rope"},
         {"tag", "rope2D"},
         {"components", {{{"type", "Line"}, {"gameObject1", "EndA"}, {"gameObject2", "EndB"}}}}},
    });
    for (json& o : holderObjects("Crate", 1)) objects.push_back(o);
    objects.push_back(cutterObject("RopeCutter", {{"line1", "Rope"}, {"pointB", "Crate"}, {"swipehand", "Hint"}}, {0, 5, -1.8f}));
    loadObjects(objects);
  }
};

struct SwipeCase {
  const char* what;
  Vec2 from, to;
  bool cuts;
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.what; }

class CutterFastSwipeTest : public CutterSwipeTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(CutterFastSwipeTest, CutsTheRopeItCrossesAndNoOther) {
  constexpr float kHandSpeed = 5000;  // pixels per second: about 1.4 world units a frame
  const SwipeCase& c = GetParam();
  // Physics steps (0.02 s) fall in five of every six frames; start the swipe in each phase.
  for (long long phase = 0; phase < 6; ++phase) {
    SCOPED_TRACE("swipe starting in phase " + std::to_string(phase) + " of the physics steps");
    loadRope();
    long long start = (engine().frameIndex() / 6 + 2) * 6 + phase;
    play(swipeScript(c.from, c.to, kHandSpeed, start));
    frames(40);
    EXPECT_EQ(!object("Rope").activeSelf(), c.cuts);
    EXPECT_EQ(joints("Crate"), c.cuts ? 0u : 1u);
  }
}

// The rope's capsule reaches 0.3 from the drawn line, the cutter's sphere 0.1. No frame's
// position of the crossing swipes is within reach of the rope: only the path between frames
// crosses it.
INSTANTIATE_TEST_SUITE_P(Cutter, CutterFastSwipeTest, ::testing::Values(
    SwipeCase{"across the middle", {0, -4.7f}, {0, 4.7f}, true},
    SwipeCase{"across near an end", {1.9f, 4.7f}, {1.9f, -4.7f}, true},
    SwipeCase{"diagonally", {-3, -3.2f}, {3, 3.2f}, true},
    SwipeCase{"0.5 beyond the end", {2.5f, -4.7f}, {2.5f, 4.7f}, false},
    SwipeCase{"0.5 beside it, along it", {-4, 0.5f}, {4, 0.5f}, false},
    SwipeCase{"a press beyond it, without a swipe", {0, -4.7f}, {0, -4.7f}, false},
    // One frame's move from a press just off the rope to just past it.
    SwipeCase{"one move from beside it across it", {0, -0.6f}, {0, 0.74f}, true}));

}  // namespace
}  // namespace rw::game::test
