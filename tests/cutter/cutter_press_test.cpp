// The cutter's frame routine: following the press, the trail, the pause flags and the sound.
#include <ostream>

#include "game/screens/button.hpp"
#include "game/screens/ui_controller.hpp"
#include "game/state/game_state.hpp"
#include "tests/cutter/cutter_fixture.hpp"

namespace rw::game::test {
namespace {

class CutterPressTest : public CutterTest {
 protected:
  // Puts the cutter first, then whatever objects the test passes in `extra`. The cutter gets no
  // rope or holder fields here, so these scenes exercise only the frame routine and not the
  // cutting.
  void loadCutter(const std::string& member, json extra = json::array()) {
    json objects = json::array({cutterObject(member, json::object())});
    for (json& o : extra) objects.push_back(o);
    loadObjects(objects);
  }
};

// The trail's time is held at 0 until more than 0.05 s have passed since the last unpressed frame.
// With the press at frame 10, frames 10 and 11 are 1/60 and 2/60 s in and still dark, while frame
// 13 is 4/60 s, about 0.067 s, and shows the trail. Frame 12 falls right on the limit and is not
// checked.
TEST_F(CutterPressTest, TrailStaysOffForTheFirstFiftyMillisecondsOfEachPress) {
  loadCutter("RopeCutter");
  play("at 10 down 640 360\n at 20 up 640 360\n at 30 down 700 300\n at 40 up 700 300");
  struct Step {
    long long frame;
    float trailTime;
    bool cutting;
  } steps[] = {
      {5, 0, false},  // nothing pressed: no trail
      {10, 0, true},  // 1/60 s after the last unpressed frame
      {11, 0, true},  // 2/60 s
      {13, kTrailTime, true},  // 4/60 s: past 0.05 s
      {19, kTrailTime, true},
      {20, 0, false},  // the release hides it in the same frame
      {31, 0, true},   // a new press starts dark again
      {33, kTrailTime, true},
  };
  // runThrough only moves forward, so the steps must stay in ascending frame order. A step with an
  // earlier frame than its predecessor would read the later state.
  for (const Step& s : steps) {
    runThrough(s.frame);
    EXPECT_FLOAT_EQ(trail().time(), s.trailTime) << "frame " << s.frame;
    EXPECT_EQ(cutter().cutting, s.cutting) << "frame " << s.frame;
  }
  // The scene's trail time is kept in this field, because the trail's own time is overwritten with
  // 0 while it is hidden and has to be restored on the next press.
  EXPECT_FLOAT_EQ(cutter().trailRendTime, kTrailTime);
}

TEST_F(CutterPressTest, FollowsThePressAtDepthMinusOnePointEight) {
  loadCutter("RopeCutter");
  // 60 pixels per world unit, origin at the screen's centre; script pixels are top-left.
  play("at 3 down 700 240\n at 6 move 580 480\n at 9 up 580 480");
  runThrough(3);
  // (700 - 640) / 60 = 1 and (360 - 240) / 60 = 2. Script y grows downwards, so a smaller y lies
  // higher in the world.
  EXPECT_EQ(object("Cutter").transform().position(), (Vec3{1, 2, SwipeCutter::kDepth}));
  runThrough(6);
  EXPECT_EQ(object("Cutter").transform().position(), (Vec3{-1, -2, SwipeCutter::kDepth}));
  runThrough(12);
  EXPECT_EQ(object("Cutter").transform().position(), (Vec3{-1, -2, SwipeCutter::kDepth})) << "stays on release";
}

// With `useTouch` set, the touch events drive the same fields as the mouse press: the same pixels
// lead to the same world point, and the end of the touch clears `cutting`.
TEST_F(CutterPressTest, TouchCuttersFollowTheFirstTouch) {
  loadObjects(json::array({cutterObject("RopeCutter", {{"useTouch", true}})}));
  play("at 3 touch-begin 700 240\n at 6 touch-end 700 240");
  runThrough(3);
  EXPECT_TRUE(cutter().cutting);
  EXPECT_EQ(object("Cutter").transform().position(), (Vec3{1, 2, SwipeCutter::kDepth}));
  runThrough(8);
  EXPECT_FALSE(cutter().cutting);
}

struct PauseCase {
  const char* member;
  const char* controller;  // the control object whose pause flag is set
  // True where the member does not look at this controller's flag, so that the press still moves
  // it.
  bool follows;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.member << " with " << c.controller << " paused"; }

// A fresh engine per case: the press of one case must not carry into the next.
class CutterPauseTest : public CutterPressTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(CutterPauseTest, APauseFlagFreezesItsMembersOnly) {
  const PauseCase& c = GetParam();
  // The scene holds just one controller, so only one of the two lookups below finds a component
  // and raises its flag.
  loadCutter(c.member, json::array({{{"name", "Controls"}, {"components", {{{"type", c.controller}}}}}}));
  frames(1);
  if (Button* b = object("Controls").getComponent<Button>()) b->setValue(true);
  if (UIController* u = object("Controls").getComponent<UIController>()) u->setValue(true);
  // The press is scripted after the flag is raised, so a member that obeys the flag never sees an
  // unpaused frame with the press down.
  play("at 2 down 700 240");
  frames(3);
  Vec3 at = object("Cutter").transform().position();
  if (c.follows) {
    EXPECT_EQ(at, (Vec3{1, 2, SwipeCutter::kDepth}));
    EXPECT_TRUE(cutter().cutting);
  } else {
    // This is the default position given by cutterObject. A frozen member neither moves nor
    // changes its depth.
    EXPECT_EQ(at, (Vec3{0, 5, -1.8f})) << "stays where it was";
    EXPECT_FALSE(cutter().cutting);
  }
}

// RopeCutter, RopeCutter1 and RopeCutter2 stop for the Button flag, RopeCutting stops for the
// UIController flag, and RopeCutter10 keeps moving while Button is paused. The cases expected to
// follow guard against a member obeying the wrong controller.
INSTANTIATE_TEST_SUITE_P(Cutter, CutterPauseTest, ::testing::Values(
    PauseCase{"RopeCutter", "Button", false},
    PauseCase{"RopeCutter1", "Button", false},
    PauseCase{"RopeCutter2", "Button", false},
    PauseCase{"RopeCutter10", "Button", true},
    PauseCase{"RopeCutting", "UIController", false},
    PauseCase{"RopeCutting", "Button", true},
    PauseCase{"RopeCutter", "UIController", true}));

class CutterSoundTest : public CutterTest {};

TEST_F(CutterSoundTest, CutClipIsSetAlwaysAndPlaysOnlyWithSoundOnExceptForRopeCutter10) {
  struct Case {
    const char* member;
    const char* tag;
    int muted;
    bool plays;
  } cases[] = {
      {"RopeCutter", "rope2D1", 0, true},   {"RopeCutter", "rope2D1", 1, false},
      {"RopeCutter1", "rope2D1", 1, false}, {"RopeCutter2", "rope2D1", 1, false},
      {"RopeCutting", "Lines", 1, false},   {"RopeCutting", "Lines", 0, true},
      {"RopeCutter10", "rope2D1", 1, true}, {"RopeCutter10", "rope2D1", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + (c.muted ? " muted" : " sound on"));
    // `maincode::score` doubles as the mute flag: 0 means sound on, 1 means muted. It is global,
    // so each case has to set it.
    maincode::score = c.muted;
    json fields = json::object();
    json objects = json::array({{{"name", "Line"}}, {{"name", "Hint"}}, ropeObject("Rope", c.tag)});
    for (json& o : holderObjects("Holder")) objects.push_back(o);
    // RopeCutting takes its holders as a list and has no image field, since it hides the rope it
    // touched. The other members name each image and holder in a field of its own.
    if (std::string(c.member) == "RopeCutting") {
      fields["_points"] = json::array({"Holder"});
    } else {
      fields["line2"] = "Line";
      // The holder has to sit in the field that the tag "rope2D1" frees: pointD for RopeCutter10,
      // pointC for RopeCutter, and pointB for RopeCutter1, which is added below.
      fields[std::string(c.member) == "RopeCutter10" ? "pointD" : "pointC"] = "Holder";
      if (std::string(c.member) == "RopeCutter") fields["swipehand"] = "Hint";
    }
    if (std::string(c.member) == "RopeCutter1") fields["pointB"] = "Holder";
    objects.push_back(cutterObject(c.member, fields));
    loadObjects(objects);
    frames(1);
    // The list of played clips carries on across the cases of this test, so only the difference
    // counts.
    size_t before = cutSoundsPlayed();
    // Set by hand after the frame has run. Another frame with nothing pressed would clear it again
    // before the contact.
    cutter().cutting = true;
    cutter().onTriggerEnter3D(collider("Rope"));
    ASSERT_TRUE(audioSource().clip());
    EXPECT_EQ(audioSource().clip()->name(), "audio/cut.wav");
    EXPECT_EQ(cutSoundsPlayed() - before, c.plays ? 1u : 0u);
  }
}

}  // namespace
}  // namespace rw::game::test
