/*
 * Tests the animator from scene text to the values it writes on objects. Helpers build a small
 * scene with one animated object "A" and its child "Lid", the tests run a counted number of
 * frames, and then they compare transforms, state names and state times with hand-worked results.
 * Log lines are captured and cleared before each test, so warnings can be checked as well. The
 * cases cover easing, tweens, switching states, bool transitions, culling, stopped time, bad data
 * and the count of live animators.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/animated_property.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

// A 0.3 s state therefore ends on its 18th frame and a 0.2 s one on its 12th, which the frame
// counts below rely on.
constexpr int kFramesPerTenth = 6;  // 0.1 s of 1/60 s frames

// A coloured component of the test's own, faded through the alpha hook.
class FadeProbe : public Component {
 public:
  float alpha = 1;
};

// The constructor runs once, before any test, through the static object below. Scene text can then
// name "FadeProbe", and alpha tracks can reach it.
struct Register {
  Register() {
    TypeRegistry::instance().add<FadeProbe>("FadeProbe");
    // The hook is a pair of functions, one to read and one to write. On an object without a
    // FadeProbe the reader gives no value and the writer returns false, so neither claims an
    // object that is not its own.
    addAlphaHook({[](const GameObject& o) -> std::optional<float> {
                    if (auto* f = o.getComponent<FadeProbe>()) return f->alpha;
                    return std::nullopt;
                  },
                  [](GameObject& o, float a) {
                    auto* f = o.getComponent<FadeProbe>();
                    if (f) f->alpha = a;
                    return f != nullptr;
                  }});
  }
} registerOnce;

// One object "A" (with a child "Lid") carrying an Animator with the given fields.
std::string sceneWith(const std::string& animator, const std::string& placement = "") {
  // The placement is a ready-made JSON field such as "scale"; the comma after it is added only
  // when there is one, since an empty field would break the text. Lid carries the FadeProbe, so
  // alpha tracks need the path "Lid".
  return R"({ "objects": [ { "name": "A", )" + placement + (placement.empty() ? "" : ", ") +
         R"("components": [ { "type": "Animator", )" + animator + R"( } ],
             "children": [ { "name": "Lid", "components": [ { "type": "FadeProbe" } ] } ] } ] })";
}

// A state "Open" of 0.3 s played from the start, with one track.
std::string openState(const std::string& track) {
  return R"("defaultState": "Open", "states": [ { "name": "Open", "duration": 0.3, "tracks": [ )" + track + " ] } ]";
}

// Looks for the text anywhere in a logged problem, so tests need not repeat the whole message.
bool warned(const std::string& text) {
  const auto& p = log::problems();
  return std::any_of(p.begin(), p.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Largest difference of the three; angles compare modulo a full turn.
float difference(Vec3 a, Vec3 b, bool angles) {
  float most = 0;
  for (float d : {a.x - b.x, a.y - b.y, a.z - b.z}) {
    d = std::fabs(d);
    // Takes the shorter way round: 359 and 1 differ by 358, and 360 minus 358 gives 2. Without
    // this, equal rotations written a turn apart would fail.
    if (angles) d = std::min(std::fmod(d, 360.0f), 360.0f - std::fmod(d, 360.0f));
    most = std::max(most, d);
  }
  return most;
}

void expectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

class AnimatorTest : public test::EngineTest {
 protected:
  EngineOptions options() override {
    return {.width = 320, .height = 180};  // nothing here is looked at; a small target keeps the frames cheap
  }
  void SetUp() override {
    EngineTest::SetUp();
    // Clears what the engine logged while starting, so that warnings found or counted later come
    // from the test itself.
    log::clearCaptured();
  }
  Animator& animator() { return *object("A").getComponent<Animator>(); }
  Vec3 localPosition(const std::string& path = "A") { return object(path).transform().localPosition(); }
};

// A curve that missed 0 or 1 at its ends would make a tween start or stop beside its keys. Back
// may pass 1 on the way, but must still end there.
TEST(AnimEase, EveryCurveRunsFromZeroToOne) {
  for (Ease e : {Ease::Linear, Ease::EaseOut, Ease::EaseInOut, Ease::Back}) {
    EXPECT_FLOAT_EQ(applyEase(e, 0), 0) << easeName(e);
    EXPECT_NEAR(applyEase(e, 1), 1, 1e-6) << easeName(e);
  }
  EXPECT_GT(applyEase(Ease::EaseOut, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(applyEase(Ease::EaseInOut, 0.5f), 0.5f);
  EXPECT_GT(applyEase(Ease::Back, 0.8f), 1.0f);  // the pop
}

// Each case names the value its track must leave behind after 0.3 s, read back through the same
// property it animates.
TEST_F(AnimatorTest, TweenReachesItsEndValuesAtItsDuration) {
  struct Case {
    const char* what;
    std::string placement;
    std::string track;
    std::string object;
    AnimProperty property;
    Vec3 end;
  };
  // Relative tracks start from the authored value. Position and rotation add to it, so (5, 1, 2)
  // with (1, -1) ends at (6, 0, 2) and 30 with 60 at 90 degrees; scale multiplies, so (2, 2, 1)
  // with (0.5, 2) ends at (1, 4, 1). Keys with two values leave z as it was.
  const Case cases[] = {
      {"position", "", R"({ "property": "position", "keys": [[0, [0, 0, 0]], [0.3, [2, 4, 1]]] })", "A",
       AnimProperty::Position, {2, 4, 1}},
      {"[x, y] keeps z", R"("position": [0, 0, 2])",
       R"({ "property": "position", "ease": "back", "keys": [[0, [0, 0]], [0.3, [2, 4]]] })", "A",
       AnimProperty::Position, {2, 4, 2}},
      {"relative position", R"("position": [5, 1, 2])",
       R"({ "property": "position", "relative": true, "keys": [[0, [0, 0]], [0.3, [1, -1]]] })", "A",
       AnimProperty::Position, {6, 0, 2}},
      {"uniform scale", "", R"({ "property": "scale", "ease": "easeOut", "keys": [[0, 0], [0.3, 1.5]] })", "A",
       AnimProperty::Scale, {1.5f, 1.5f, 1.5f}},
      {"relative scale", R"("scale": [2, 2, 1])",
       R"({ "property": "scale", "relative": true, "keys": [[0, [1, 1]], [0.3, [0.5, 2]]] })", "A", AnimProperty::Scale,
       {1, 4, 1}},
      {"rotation", "", R"({ "property": "rotation", "keys": [[0, 0], [0.3, 45]] })", "A", AnimProperty::Rotation,
       {0, 0, 45}},
      {"relative rotation", R"("rotation": 30)",
       R"({ "property": "rotation", "relative": true, "keys": [[0, 0], [0.3, 60]] })", "A", AnimProperty::Rotation,
       {0, 0, 90}},
      {"active", "", R"({ "path": "Lid", "property": "active", "keys": [[0, true], [0.3, false]] })", "A/Lid",
       AnimProperty::Active, {0, 0, 0}},
      {"a child", "", R"({ "path": "Lid", "property": "position", "keys": [[0, [0, 0]], [0.3, [0, 3]]] })", "A/Lid",
       AnimProperty::Position, {0, 3, 0}},
      {"alpha", "", R"({ "path": "Lid", "property": "alpha", "ease": "easeInOut", "keys": [[0, 1], [0.3, 0]] })",
       "A/Lid", AnimProperty::Alpha, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    load(sceneWith(openState(c.track), c.placement));
    bool angles = c.property == AnimProperty::Rotation;
    // At 12 of 18 frames no track may be at its end yet. This also covers "active", which has to
    // hold its first key until the last one is reached.
    frames(2 * kFramesPerTenth);
    EXPECT_GT(difference(*readAnimProperty(object(c.object), c.property), c.end, angles), 1e-3f) << c.what << ": at its end early";
    // Brings the count to 17, one short of the end, so the next frame alone has to finish the
    // state.
    frames(kFramesPerTenth - 1);
    EXPECT_LT(animator().normalizedTime(), 1) << c.what << ": ended one frame early";
    frames(1);
    EXPECT_LT(difference(*readAnimProperty(object(c.object), c.property), c.end, angles), 1e-3f) << c.what;
    EXPECT_FLOAT_EQ(animator().normalizedTime(), 1) << c.what;
  }
}

TEST_F(AnimatorTest, FinishedStateLetsCodeMoveTheObject) {
  load(sceneWith(openState(R"({ "property": "position", "keys": [[0, [0, 0]], [0.3, [2, 0]]] })")));
  // One frame past the end, so the state has finished before code moves the object. A state that
  // went on writing its last key would pull the object back to (2, 0).
  frames(3 * kFramesPerTenth + 1);
  object("A").transform().setLocalPosition({7, 7, 0});
  frames(5);
  expectNear(localPosition(), {7, 7, 0}, "moved by code after the end");
  EXPECT_FLOAT_EQ(animator().normalizedTime(), 1);
  // The clock stops at the duration instead of counting on.
  EXPECT_FLOAT_EQ(animator().stateTime(), 0.3f);
}

TEST_F(AnimatorTest, PlaySwitchesAndRestartsFromTheCurrentPose) {
  load(sceneWith(R"("defaultState": "Open", "states": [
      { "name": "Open", "duration": 0.3, "tracks": [ { "property": "position", "keys": [[0, [0, 0]], [0.3, [0, 10]]] } ] },
      { "name": "Close", "duration": 0.2,
        "tracks": [ { "property": "position", "relative": true, "keys": [[0, [0, 0]], [0.2, [0, -10]]] } ] } ])"));
  frames(kFramesPerTenth);
  float midway = localPosition().y;
  // Open must have moved the object well off its start, or the relative check below could not tell
  // the current pose from the authored one.
  ASSERT_GT(midway, 1.0f);

  animator().play("Close");
  EXPECT_EQ(animator().currentState(), "Close");
  // The switch happens inside play itself, before another frame runs.
  EXPECT_FLOAT_EQ(animator().stateTime(), 0);
  frames(2 * kFramesPerTenth);
  EXPECT_NEAR(localPosition().y, midway - 10, 1e-3f);  // relative to where Open had got to

  // Playing the running state again restarts it.
  animator().play("Close");
  frames(kFramesPerTenth);
  // Six frames are half of the 0.2 s. Without a restart the state would still be at its end, with
  // a normalized time of 1.
  EXPECT_NEAR(animator().normalizedTime(), 0.5f, 1e-4f);
}

// A state asked for while the object is off must survive the switching on, which otherwise starts
// the default state.
TEST_F(AnimatorTest, PlayOnASwitchedOffPanelStartsWhenItIsSwitchedOn) {
  load(sceneWith(R"("defaultState": "Idle", "states": [
      { "name": "Idle", "duration": 1, "loop": true },
      { "name": "Open", "duration": 0.3, "tracks": [ { "property": "scale", "keys": [[0, 0], [0.3, 1]] } ] } ])"));
  object("A").setActive(false);
  frames(kFramesPerTenth);
  animator().play("Open");  // the menu plays the opening state, then switches the panel on
  object("A").setActive(true);
  EXPECT_EQ(animator().currentState(), "Open");
  frames(3 * kFramesPerTenth);
  expectNear(object("A").transform().localScale(), {1, 1, 1}, "opened");

  // Switched off and on with no play in between: the default state starts again.
  object("A").setActive(false);
  object("A").setActive(true);
  EXPECT_EQ(animator().currentState(), "Idle");
}

TEST_F(AnimatorTest, BoolTransitions) {
  load(sceneWith(R"("defaultState": "Idle", "bools": { "happy": false, "done": false },
      "states": [ { "name": "Idle", "duration": 1, "loop": true }, { "name": "Happy", "duration": 1, "loop": true },
                  { "name": "Done" } ],
      "transitions": [ { "bool": "happy", "value": true, "to": "Happy" },
                       { "bool": "happy", "value": false, "to": "Idle" },
                       { "bool": "done", "to": "Done", "from": "Happy" } ])"));
  Animator& a = animator();
  // The transition to Done applies only from Happy, and the animator is in Idle.
  a.setBool("done", true);
  frames(1);
  EXPECT_EQ(a.currentState(), "Idle") << "\"from\" restricts the transition";
  // Taken back before happy is set; left on, it would carry the animator from Happy straight to
  // Done.
  a.setBool("done", false);

  a.setBool("happy", true);
  EXPECT_TRUE(a.getBool("happy"));
  frames(1);
  EXPECT_EQ(a.currentState(), "Happy");
  // Half a second passes with the bool still true. Had the transition fired again on each frame,
  // the state time would have stayed near zero.
  frames(30);
  EXPECT_EQ(a.currentState(), "Happy") << "a held bool does not restart its state";
  EXPECT_GT(a.stateTime(), 0.4f);
  a.setBool("happy", false);
  frames(1);
  EXPECT_EQ(a.currentState(), "Idle");

  // The animator has no bool of this name. Setting it twice stores nothing and must log a single
  // warning, so code that sets it every frame does not flood the log.
  a.setBool("sad", true);
  a.setBool("sad", true);
  EXPECT_FALSE(a.getBool("sad"));
  EXPECT_EQ(std::count_if(log::problems().begin(), log::problems().end(),
                          [](const std::string& l) { return l.find("'sad'") != std::string::npos; }),
            1);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndTheCurrentOneGoesOn) {
  load(sceneWith(openState(R"({ "property": "position", "keys": [[0, [0, 0]], [0.3, [3, 0]]] })")));
  frames(kFramesPerTenth);
  animator().play("settingsoff");
  EXPECT_TRUE(warned("no state named 'settingsoff'")) << "warning names the state";
  EXPECT_EQ(animator().currentState(), "Open");
  // The time is still that of the first six frames, so the failed call neither restarted nor
  // stopped the state.
  EXPECT_NEAR(animator().stateTime(), 0.1f, 1e-4f);
  frames(2 * kFramesPerTenth);
  expectNear(localPosition(), {3, 0, 0}, "Open finished undisturbed");
}

// One 0.3 s state runs through all the modes in steps of six frames. Its track goes evenly from 0
// to 3, so x is ten times the state time whenever the pose is written.
TEST_F(AnimatorTest, CullingModes) {
  load(sceneWith(R"("cullingMode": 1, "defaultState": "Spin",
      "states": [ { "name": "Spin", "duration": 0.3, "tracks": [ { "property": "position", "keys": [[0, [0, 0]], [0.3, [3, 0]]] } ] } ])"));
  Animator& a = animator();
  EXPECT_EQ(a.cullingMode(), CullingMode::CullUpdateTransforms);  // the number form, as code passes it
  bool onScreen = false;
  // The test reads onScreen by reference, so changing the variable below changes the answer for
  // the frames that follow.
  engine().animation().setVisibilityTest([&](const GameObject&) { return onScreen; });

  frames(kFramesPerTenth);
  EXPECT_NEAR(a.stateTime(), 0.1f, 1e-4f) << "time runs while culled";
  expectNear(localPosition(), {0, 0, 0}, "nothing written while culled");

  a.setCullingMode(CullingMode::CullCompletely);
  EXPECT_EQ(a.cullingMode(), CullingMode::CullCompletely);
  frames(kFramesPerTenth);
  EXPECT_NEAR(a.stateTime(), 0.1f, 1e-4f) << "time stands still when culled completely";

  onScreen = true;
  frames(kFramesPerTenth);
  // Time ran for 0.1 s in the first step, stood still in the second and runs again in this one.
  // That makes 0.2 s, so x is 2.
  expectNear(localPosition(), {2, 0, 0}, "caught up once visible");

  a.setCullingMode(CullingMode::AlwaysAnimate);
  onScreen = false;
  frames(kFramesPerTenth);
  expectNear(localPosition(), {3, 0, 0}, "always animates");
}

// Both runs last as long as the state. With the time scale at 0, the scaled animator stays on its
// first key while the unscaled one reaches its last.
TEST_F(AnimatorTest, UnscaledTimeKeepsAPanelMovingWhileTimeIsStopped) {
  for (bool unscaled : {false, true}) {
    load(sceneWith(std::string(R"("useUnscaledTime": )") + (unscaled ? "true" : "false") + ", " +
                   openState(R"({ "property": "position", "keys": [[0, [0, 0]], [0.3, [3, 0]]] })")));
    engine().time().setTimeScale(0);
    frames(3 * kFramesPerTenth);
    // Set back inside the loop, because both runs use the same engine.
    engine().time().setTimeScale(1);
    expectNear(localPosition(), unscaled ? Vec3{3, 0, 0} : Vec3{0, 0, 0}, unscaled ? "unscaled" : "scaled");
  }
}

// Each entry pairs a faulty list of states with a part of the message it must cause. States,
// tracks and keys are counted from 1 in these messages.
TEST_F(AnimatorTest, BadAnimatorDataFailsTheLoadWithWhereAndWhy) {
  struct Case {
    std::string states;
    std::string said;
  };
  const Case cases[] = {
      {R"([ { "name": "Open", "duration": 0.3, "tracks": [ { "property": "colour", "keys": [[0, 1]] } ] } ])",
       "state 'Open': track 1: unknown property 'colour'"},
      {R"([ { "name": "Open", "duration": 0.3, "tracks": [ { "property": "scale", "keys": [[0, 0], [1, 1]] } ] } ])",
       "past the state's duration of 0.3 s"},
      {R"([ { "name": "Open", "duration": 1, "tracks": [ { "property": "position", "keys": [[0, [0, 0]], [1, [1, 1, 1]]] } ] } ])",
       "key 2: every key of a track must hold the same number of values"},
      {R"([ { "name": "Open", "duration": 1, "tracks": [ { "property": "position", "keys": [[0, 5]] } ] } ])",
       "key 1: expected [x, y] or [x, y, z]"},
      {R"([ { "name": "Open", "duration": 1, "tracks": [ { "property": "active", "relative": true, "keys": [[0, true]] } ] } ])",
       "cannot be relative"},
      {R"([ { "name": "Open", "duraton": 1 } ])", "unknown key 'duraton' (did you mean 'duration'?)"},
      {R"([ { "name": "Open" }, { "name": "Open" } ])", "a second state named 'Open'"},
      {R"([ { "duration": 1 } ])", "state 1: needs a \"name\""},
  };
  for (const Case& c : cases) {
    // Loading returns the error as text, so the test can check both that it names the field and
    // that it gives the reason.
    std::string error = engine().scenes().loadFromText("bad", sceneWith(R"("states": )" + c.states));
    EXPECT_NE(error.find("field 'states'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.said), std::string::npos) << "wanted '" << c.said << "' in: " << error;
  }
}

// An animator counts as live even with no states at all. Switching it off or on changes the count
// at once, while destroying its object shows after the next frame.
TEST_F(AnimatorTest, LiveAnimatorsFollowTheirObjects) {
  load(sceneWith(R"("states": [])"));
  EXPECT_EQ(engine().animation().liveCount(), 1u);
  animator().setEnabled(false);
  EXPECT_EQ(engine().animation().liveCount(), 0u);
  // Switched on again first, so that it is the destruction that brings the count back to zero.
  animator().setEnabled(true);
  scene().destroy(&object("A"));
  frames(1);
  EXPECT_EQ(engine().animation().liveCount(), 0u);
}

}  // namespace
}  // namespace rw
