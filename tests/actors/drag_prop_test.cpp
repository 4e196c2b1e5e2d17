// The draggable props: each member's axis and travel, at more than one window size; the pause;
// the press sound; the debug lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/drag_prop.hpp"
#include "game/screens/button.hpp"
#include "game/state/game_state.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/script_play.hpp"

namespace rw::game {
namespace {

const DragPropProfile& member(const std::string& name) {
  for (const DragPropProfile& p : dragPropProfiles())
    if (p.name == name) return p;
  throw std::runtime_error("no member " + name);
}

struct BoundsCase {
  const char* member;
  int width, height;
  PixelRange expected;
};

TEST(DragPropBounds, TheTravelOfEachMemberAtTheAuthoredSizeAndBeyond) {
  const BoundsCase cases[] = {
      // At the authored 1280 x 720 the Part's pixels hold as they are, cut at the window's edge.
      {"DragScript", 1280, 720, {130, 575}},
      {"DragScript4", 1280, 720, {150, 720}},
      {"DragScript5", 1280, 720, {120, 720}},
      {"DragScript6", 1280, 720, {400, 720}},
      {"DragScript15", 1280, 720, {490, 700}},
      {"DragScript9", 1280, 720, {440, 840}},   // 1200 < W < 1400: 200 either side
      {"DragScript19", 1280, 720, {640, 1140}}, // from the centre, 500 to the right
      // Twice the size, the same shape: the same stretch of the picture.
      {"DragScript", 2560, 1440, {260, 1150}},
      {"DragScript15", 2560, 1440, {980, 1400}},
      {"DragScript9", 2560, 1440, {880, 1680}},
      {"DragScript19", 2560, 1440, {1280, 2280}},
      // 4:3 shows the whole 16:9 scene, taller: the authored travel at 800 / 1280 of its pixels,
      // counted from the bottom, where the scene stays.
      {"DragScript", 800, 600, {81, 359}},
      {"DragScript9", 800, 600, {275, 525}},
      {"DragScript19", 800, 600, {400, 713}},
      // Exactly 1600 wide at the authored height is no band of its own: 100 either side.
      {"DragScript9", 1600, 720, {700, 900}},
      // 21:9 at 1080: 1707 wide at the authored height, the widest band.
      {"DragScript9", 2560, 1080, {890, 1670}},
      {"DragScript19", 2560, 1080, {1280, 2180}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
    PixelRange got = dragBounds(member(c.member), c.width, c.height);
    EXPECT_EQ(got.low, c.expected.low);
    EXPECT_EQ(got.high, c.expected.high);
    int limit = member(c.member).axis == DragAxis::Vertical ? c.height : c.width;
    EXPECT_GE(got.low, 0);
    EXPECT_LE(got.high, limit) << "the travel stays inside the window";
  }
}

// A level that declares a play area narrower than its 16:9 view shows it larger in a 4:3 window;
// its props still travel over the stretch of the level they cover at 1280 x 720 (cut at the
// edge of the narrower view).
class DragPropInAPlayAreaTest : public test::GameTest {
 protected:
  EngineOptions options() override {
    return {.width = 800, .height = 600};
  }
};

TEST_F(DragPropInAPlayAreaTest, TravelsOverTheSameStretchOfTheLevelAsAtTheAuthoredSize) {
  Camera authored;  // 1280 x 720, half-height 6
  const struct {
    const char* member;
    float highEnd;  // world coordinate along its axis
  } cases[] = {
      {"DragScript", authored.screenToWorld({0, 575, 0}).y},
      {"DragScript9", authored.screenToWorld({840, 0, 0}).x},
      {"DragScript19", 8},  // 8.33 at 1280 x 720: past the 4:3 view's right edge, held there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    load(std::string(R"({"camera": {"halfHeight": 6, "playArea": [-6, -6, 6, 4]}, "objects": [
      {"name": "Prop", "position": [0.5, -0.5, 0], "components": [
        {"type": "Body2D", "kinematic": true}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": ")") + c.member + R"("}]}]})");
    frames(1);
    ASSERT_FLOAT_EQ(engine().camera().viewMax().x, 8) << "the 4:3 view fits the play area";
    const bool vertical = member(c.member).axis == DragAxis::Vertical;
    test::playFromNextFrame(engine(), std::string("at 0 wdown 0.5 -0.5\nat 2 wmove ") + (vertical ? "0.5 40" : "40 -0.5"));
    frames(4);
    Vec3 at = object("Prop").transform().position();
    EXPECT_NEAR(vertical ? at.y : at.x, c.highEnd, 0.03f);
    test::playFromNextFrame(engine(), "at 0 wup 0 0");
    frames(1);
  }
}

// A prop of `type` at the origin of a 1280 x 720 or 2560 x 1440 view, dragged by scripts in
// world units so the same script means the same thing at every size.
class DragPropTest : public test::GameTest, public ::testing::WithParamInterface<Vec2> {
 protected:
  EngineOptions options() override {
    return {.width = static_cast<int>(GetParam().x), .height = static_cast<int>(GetParam().y)};
  }
  void SetUp() override {
    GameTest::SetUp();
    log::clearCaptured();
  }
  void loadProp(const std::string& type, bool panel = false) {
    std::string fields = type == "DragScript" ? R"(, "drag1": "Hint")" : "";
    load(R"({"objects": [
      {"name": "Prop", "position": [0.5, -0.5, 0], "components": [
        {"type": "Body2D", "kinematic": true}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": ")" + type + R"(", "sound": "@templates/sound_slider")" + fields + R"(}]},
      {"name": "Hint", "position": [3, 3, 0]})" +
         std::string(panel ? R"(, {"name": "Panel", "components": [{"type": "Button"}]})" : "") + "]}");
    frames(1);
  }
  void play(const std::string& script) { test::playFromNextFrame(engine(), script); }
  Vec3 prop() { return object("Prop").transform().position(); }
  // The world coordinate of pixel `px` along `axis` in this view.
  float worldAt(DragAxis axis, int px) {
    Vec3 w = engine().camera().screenToWorld({static_cast<float>(px), static_cast<float>(px), 10});
    return axis == DragAxis::Vertical ? w.y : w.x;
  }
  size_t named(const std::string& name) {
    size_t n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }
};

TEST_P(DragPropTest, EachMemberFollowsThePointerAlongItsAxisOnlyAndStopsAtItsBounds) {
  for (const DragPropProfile& row : dragPropProfiles()) {
    std::string name(row.name);
    SCOPED_TRACE(name);
    loadProp(name);
    bool vertical = row.axis == DragAxis::Vertical;
    PixelRange range = dragBounds(row, engine().camera().pixelWidth(), engine().camera().pixelHeight());
    // Far past the high end, back to the middle of the travel, then far past the low end.
    float middle = worldAt(row.axis, (range.low + range.high) / 2);
    std::string far = vertical ? "3 40" : "40 -3";
    std::string near = vertical ? "3 " + std::to_string(middle) : std::to_string(middle) + " -3";
    std::string below = vertical ? "3 -40" : "-40 -3";
    play("at 0 wdown 0.5 -0.5\nat 2 wmove " + far + "\nat 4 wmove " + near + "\nat 6 wmove " + below);
    frames(3);
    float cross = vertical ? prop().x : prop().y;
    EXPECT_NEAR(vertical ? prop().y : prop().x, worldAt(row.axis, range.high), 1e-3) << "held at the high end";
    frames(2);
    EXPECT_NEAR(vertical ? prop().y : prop().x, middle, 1e-3) << "follows again once the pointer is back inside";
    frames(2);
    EXPECT_NEAR(vertical ? prop().y : prop().x, worldAt(row.axis, range.low), 1e-3) << "held at the low end";
    float expectedCross = row.fixedWorldX ? *row.fixedWorldX : vertical ? 0.5f : -0.5f;
    EXPECT_NEAR(cross, expectedCross, 1e-3) << "the other coordinate stays";
    EXPECT_NEAR(vertical ? prop().x : prop().y, expectedCross, 1e-3);
    EXPECT_FLOAT_EQ(prop().z, 0) << "the depth of the press";
    play("at 0 wup 0 0");
    frames(1);
  }
}

TEST_P(DragPropTest, ThePanelsPauseHoldsThePressAndTheDrag) {
  loadProp("DragScript", true);
  Button* panel = scene().findObjectOfType<Button>();
  play("at 0 wdown 0.5 -0.5\nat 2 wmove 0.5 1");
  frames(3);
  Vec3 dist = object("Prop").getComponent<DragProp>()->dist;
  EXPECT_NEAR(prop().y, 1, 1e-3);
  play("at 0 wup 0.5 1");
  frames(1);
  // Paused: a new press leaves `dist` as it was and spawns nothing; its drag moves nothing.
  panel->setValue(true);
  object("Hint").setActive(true);
  size_t clunks = named("SoundSlider");
  object("Prop").transform().setPosition({-2, 1, 0.25f});
  play("at 0 wdown -2 1\nat 2 wmove -2 2");
  frames(3);
  EXPECT_EQ(object("Prop").getComponent<DragProp>()->dist, dist);
  EXPECT_EQ(named("SoundSlider"), clunks);
  EXPECT_NEAR(prop().y, 1, 1e-3);
  EXPECT_TRUE(object("Hint").activeSelf()) << "nothing of the drag ran";
  // The same press goes on after the pause, with the cross coordinate and depth of the last
  // accepted press.
  panel->setValue(false);
  play("at 0 wmove -2 2.5");
  frames(1);
  EXPECT_NEAR(prop().y, 2.5f, 1e-3);
  EXPECT_NEAR(prop().x, 0.5f, 1e-3);
  EXPECT_NEAR(prop().z, 0, 1e-4);
  EXPECT_FALSE(object("Hint").activeSelf());
}

TEST_P(DragPropTest, ThePressSoundsWhileSoundIsOnAndForTwoMembersAlways) {
  for (const DragPropProfile& row : dragPropProfiles()) {
    for (int muted : {0, 1}) {
      SCOPED_TRACE(std::string(row.name) + (muted ? " muted" : " sound on"));
      maincode::score = muted;
      loadProp(std::string(row.name));
      play("at 0 wdown 0.5 -0.5\nat 1 wup 0.5 -0.5");
      frames(2);
      bool always = row.pressSound == Muting::Ignored;
      EXPECT_EQ(named("SoundSlider"), muted && !always ? 0u : 1u);
    }
  }
}

TEST_P(DragPropTest, MembersWriteTheirOwnDebugLineEveryDragFrame) {
  struct Case {
    const char* member;
    std::string line;  // after a drag to world y 1 (vertical) or x 1 (horizontal)
  };
  float pointerY = engine().camera().worldToScreen({0, 1, 0}).y;
  const Case cases[] = {
      {"DragScript", ""},
      {"DragScript4", log::numberText(pointerY)},
      {"DragScript5", "worldPos1" + log::numberText(1)},
      {"DragScript9", log::numberText(engine().camera().pixelWidth())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    log::clearCaptured();
    loadProp(c.member);
    play(std::string("at 0 wdown 0.5 -0.5\nat 1 wmove ") + (member(c.member).axis == DragAxis::Vertical ? "0.5 1" : "1 -0.5"));
    frames(2);
    std::vector<std::string> expected, got;
    if (!c.line.empty()) expected.push_back(c.line);
    for (const std::string& line : log::debugLines())
      if (line != "destroysoun") got.push_back(line);  // the press's sound object
    EXPECT_EQ(got, expected);
    play("at 0 wup 0 0");
    frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, DragPropTest, ::testing::Values(Vec2{1280, 720}, Vec2{2560, 1440}),
                         [](const auto& test) {
                           return std::to_string(static_cast<int>(test.param.x)) + "x" +
                                  std::to_string(static_cast<int>(test.param.y));
                         });

TEST(DragPropFields, EachMemberLoadsItsFieldsInDeclaredOrder) {
  registerGameTypes();
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"DragScript", {"dist", "sound", "drag1"}},
      {"DragScript4", {"dist", "sound"}},
      {"DragScript5", {"dist", "sound"}},
      {"DragScript6", {"dist", "sound"}},
      {"DragScript15", {"dist", "sound"}},
      {"DragScript9", {"dist", "sound", "sliderbase", "rt"}},
      {"DragScript19", {"dist", "sound", "sliderbase", "rt"}},
  };
  for (const auto& [name, fields] : cases) {
    std::vector<std::string> got;
    for (const FieldInfo& f : TypeRegistry::instance().find(name)->fields) got.push_back(f.name);
    EXPECT_EQ(got, fields) << name;
  }
}

}  // namespace
}  // namespace rw::game
