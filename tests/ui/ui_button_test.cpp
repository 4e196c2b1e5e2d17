// Buttons: clicks call the bound operations with the scene's argument; presses that are not
// clicks, disabled buttons and hidden buttons do nothing; bad bindings fail the load.
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/ui_button.hpp"
#include "tests/ui/ui_probe.hpp"

namespace rw::test {
namespace {

using K = InputEvent::Kind;

// One canvas with a button "Canvas/B" in the middle of the screen bound by `bindings`, and a
// controller object "Ctrl" with the probe. `buttonFields` go into the button's component.
std::string buttonScene(const std::string& bindings, const std::string& buttonFields = "") {
  // The pieces are pasted together as raw JSON. buttonFields lands directly before "onClick", so a
  // non-empty value must end with a comma, and bindings must be a whole array with its brackets.
  return R"({"objects": [
    {"name": "Ctrl", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [{"type": "UIRect", "size": [200, 80]}, {"type": "UIImage"},
        {"type": "UIButton", )" + buttonFields + R"("onClick": )" + bindings + "}]}]}]}";
}

class UiButtonTest : public UiTest {};

TEST_F(UiButtonTest, ClickCallsTheOperationWithTheBoundArgument) {
  struct Case {
    const char* binding;
    // What the probe should have noted, in order: the operation's name, then a colon and the
    // argument if it takes one, so Count with 7 gives "Count:7".
    std::vector<std::string> calls;
  } cases[] = {
      {R"([{"target": "Ctrl", "type": "UiProbe", "op": "Ping"}])", {"Ping"}},
      {R"([{"target": "Ctrl", "type": "UiProbe", "op": "Toggle", "arg": true}])", {"Toggle:true"}},
      {R"([{"target": "Ctrl", "type": "UiProbe", "op": "Toggle", "arg": false}])", {"Toggle:false"}},
      {R"([{"target": "Ctrl", "type": "UiProbe", "op": "Say", "arg": "level 3"}])", {"Say:level 3"}},
      {R"([{"target": "Ctrl", "type": "UiProbe", "op": "Count", "arg": 7}])", {"Count:7"}},
      // Every binding runs, in order; one that fails is logged and the next still runs.
      {R"([{"target": "Ctrl", "type": "UiProbe", "op": "Fail"},
           {"target": "Ctrl", "type": "UiProbe", "op": "Say", "arg": "after"},
           {"target": "Ctrl", "type": "UiProbe", "op": "Ping"}])", {"Say:after", "Ping"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    // The list of calls is emptied before each load, so a row is compared with its own calls
    // alone.
    probeCalls().clear();
    load(buttonScene(c.binding));
    frames(1);
    Vec2 at = centreOf("Canvas/B");
    pressAndRelease(at, at);
    EXPECT_EQ(probeCalls(), c.calls);
  }
  // The log is not emptied between rows, so one problem in total means that the failing operation
  // was logged once and that no other row logged anything. The ASSERT also stops the test before
  // the next line could index an empty list.
  ASSERT_EQ(log::problems().size(), 1u);
  EXPECT_NE(log::problems()[0].find("probe failed on purpose"), std::string::npos) << log::problems()[0];
}

TEST_F(UiButtonTest, OnlyAPressAndReleaseOnTheSameLiveButtonIsAClick) {
  const std::string ping = R"([{"target": "Ctrl", "type": "UiProbe", "op": "Ping"}])";
  struct Case {
    const char* name;
    std::string scene;
    // The two flags choose the press point and the release point independently, which lets the
    // table separate a bad press from a bad release.
    bool pressOn, releaseOn;  // over the button, or far from it
    bool clicked;
  } cases[] = {
      {"press and release on it", buttonScene(ping), true, true, true},
      {"released elsewhere", buttonScene(ping), true, false, false},
      {"pressed elsewhere", buttonScene(ping), false, true, false},
      {"not interactable", buttonScene(ping, R"("interactable": false, )"), true, true, false},
  };
  // In the last row both points are on the button, so only the interactable field can account for
  // the missing click.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probeCalls().clear();
    load(c.scene);
    frames(1);
    // The button is 200 x 80 in the middle of the screen, so a point 5 pixels from the corner is
    // well clear of it.
    Vec2 on = centreOf("Canvas/B"), off{5, 5};
    pressAndRelease(c.pressOn ? on : off, c.releaseOn ? on : off);
    EXPECT_EQ(probeCalls().size(), c.clicked ? 1u : 0u);
  }
}

TEST_F(UiButtonTest, ButtonsOnASwitchedOffScreenDoNothingUntilItIsBackOn) {
  // Both buttons are called B and have the same size and default anchors, and their parents have
  // no UIRect and so fill the canvas. They therefore share one place on the screen, and only the
  // active flags decide which can be clicked.
  load(R"({"objects": [
    {"name": "Ctrl", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "children": [
        {"name": "B", "components": [{"type": "UIRect", "size": [200, 80]},
          {"type": "UIButton", "onClick": [{"target": "Ctrl", "type": "UiProbe", "op": "Say", "arg": "play"}]}]}]},
      {"name": "Pause", "active": false, "children": [
        {"name": "B", "components": [{"type": "UIRect", "size": [200, 80]},
          {"type": "UIButton", "onClick": [{"target": "Ctrl", "type": "UiProbe", "op": "Say", "arg": "pause"}]}]}]},
      {"name": "Win", "active": false}]}]})");
  frames(1);
  Transform& canvas = object("Canvas").transform();
  // Switched-off children count too: Play, Pause and Win make three although only Play is active.
  // The show lambda relies on this to reach every screen by index.
  ASSERT_EQ(canvas.childCount(), 3u);
  // Measured while Play is on, then used for both screens, because a button on a switched-off
  // screen has no centre to ask for, as the next check shows.
  Vec2 middle = centreOf("Canvas/Play/B");
  EXPECT_FALSE(uiScreenCenter(object("Canvas/Pause/B")));

  // Switch screens as a controller does: every child off, then the one wanted on.
  auto show = [&](const std::string& name) {
    // Switching every child off first leaves exactly one screen on afterwards, whichever was on
    // before. The lookup by name then has to find a child that is inactive.
    for (size_t i = 0; i < canvas.childCount(); ++i) canvas.child(i)->gameObject().setActive(false);
    canvas.findChild(name)->gameObject().setActive(true);
  };
  show("Pause");
  pressAndRelease(middle, middle);
  show("Play");
  pressAndRelease(middle, middle);
  // The same point was pressed both times, so the differing arguments show that the click followed
  // the active screen.
  EXPECT_EQ(probeCalls(), (std::vector<std::string>{"Say:pause", "Say:play"}));

  // The whole canvas off: nothing is shown or clicked.
  object("Canvas").setActive(false);
  // Play itself is still switched on here; its button has no centre because an ancestor is off.
  EXPECT_FALSE(uiScreenCenter(object("Canvas/Play/B")));
  pressAndRelease(middle, middle);
  // The list was not emptied, so two entries are the earlier clicks and the last press added none.
  EXPECT_EQ(probeCalls().size(), 2u);
}

TEST_F(UiButtonTest, AScriptTapClicksTheButtonWhereverItsRectPutsIt) {
  // Anchor and pivot are both the bottom-right corner and the offset is 10 units inwards. On a
  // 1280 x 720 canvas the button spans x 1190 to 1270 and y 10 to 90 from the bottom, far from the
  // middle where the other tests press.
  load(R"({"objects": [
    {"name": "Ctrl", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Corner", "position": [0, 0, 0], "components": [{"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0],
        "pivot": [1, 0], "position": [-10, 10], "size": [80, 80]},
        {"type": "UIButton", "onClick": [{"target": "Ctrl", "type": "UiProbe", "op": "Ping"}]}]}]}]})");
  InputEvent tap;
  // Taken after the load and before any frame is run, so the tap falls within the two frames
  // below.
  tap.frame = engine().frameIndex();
  tap.kind = InputEvent::Kind::Tap;
  // The tap names its object by path and gives no coordinates, so the click can only succeed if
  // the position is worked out from the button's rect.
  tap.text = "Canvas/Corner";
  engine().input().setScript({tap});
  frames(2);
  EXPECT_EQ(probeCalls(), (std::vector<std::string>{"Ping"}));
}

TEST_F(UiButtonTest, TheCanvasHighestInSortingOrderTakesTheClick) {
  // Builds one canvas with a centred button that says its own word. Only the name, the sorting
  // order and the word differ, so the buttons of two such canvases overlap exactly.
  auto canvas = [](const char* name, int order, const char* say) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" +
           std::to_string(order) + R"(}], "children": [{"name": "B", "components": [{"type": "UIRect", "size": [200, 80]},
           {"type": "UIButton", "onClick": [{"target": "Ctrl", "type": "UiProbe", "op": "Say", "arg": ")" + say + R"("}]}]}]})";
  };
  // Top comes first in the scene with order 5 and Under second with order 0, so the expected
  // winner is not simply the canvas listed last.
  load(R"({"objects": [{"name": "Ctrl", "components": [{"type": "UiProbe"}]}, )" + canvas("Top", 5, "top") + ", " +
       canvas("Under", 0, "under") + "]}");
  frames(1);
  Vec2 at = centreOf("Under/B");
  pressAndRelease(at, at);
  // A single entry also shows that the covered button was not called as well.
  EXPECT_EQ(probeCalls(), (std::vector<std::string>{"Say:top"}));
}

TEST_F(UiButtonTest, APressOnAButtonDoesNotReachTheWorldBelow) {
  const TypeInfo* box = TypeRegistry::instance().find("BoxCollider2D");
  // A skip ends the test here, before the scene below is loaded with a collider type or size field
  // that is not registered.
  if (!box || !box->field("size")) GTEST_SKIP() << "2D colliders are not registered yet";
  load(R"({"objects": [
    {"name": "Ctrl", "components": [{"type": "UiProbe"}]},
    {"name": "Ground", "components": [{"type": "BoxCollider2D", "size": [100, 100]}, {"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [{"type": "UIRect", "size": [200, 80]},
        {"type": "UIButton", "onClick": [{"target": "Ctrl", "type": "UiProbe", "op": "Ping"}]}]}]}]})");
  frames(1);
  Vec2 on = centreOf("Canvas/B");
  pressAndRelease(on, on);
  // This second press misses the button but still lands on the large ground box. It proves that
  // the ground does hear presses; without it, silence under the button would show nothing.
  pressAndRelease({20, 20}, {20, 20});
  // One entry for each press: the first reached the button alone, the second the ground alone.
  EXPECT_EQ(probeCalls(), (std::vector<std::string>{"Ping", "worldPress:Ground"}));
}

TEST_F(UiButtonTest, ABadBindingFailsTheLoadNamingObjectAndField) {
  struct Case {
    // A single binding object without the array brackets, which are added when the scene is built.
    const char* binding;
    const char* says;
  } cases[] = {
      {R"({"target": "Ctrl", "type": "UiProbe", "op": "Pong"})", "UiProbe has no operation 'Pong' (did you mean 'Ping'?)"},
      {R"({"target": "Ctrl", "type": "UiProbe", "op": "Toggle", "arg": "yes"})", "takes true or false, got \"arg\": \"yes\""},
      {R"({"target": "Ctrl", "type": "UiProbe", "op": "Toggle"})", "takes true or false, got no \"arg\""},
      {R"({"target": "Ctrl", "type": "UiProbe", "op": "Ping", "arg": 1})", "takes no argument"},
      {R"({"target": "Ctrl", "type": "UiProbe", "op": "Count", "arg": 1.5})", "takes an integer"},
      {R"({"target": "Nobody", "type": "UiProbe", "op": "Ping"})", "no object at path 'Nobody'"},
      {R"({"target": "Canvas", "type": "UiProbe", "op": "Ping"})", "object 'Canvas' has no UiProbe component"},
      {R"({"target": "Ctrl", "type": "UiProbz", "op": "Ping"})", "unknown component type 'UiProbz' (did you mean 'UiProbe'?)"},
      {R"({"target": "Ctrl", "type": "UiProbe", "op": "Ping", "args": 1})", "unknown key 'args'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    // Loaded directly because the test needs the returned error text. If a bad binding were
    // accepted the text would be empty, and all three searches below would fail.
    std::string error = engine().scenes().loadFromText("bad", buttonScene(std::string("[") + c.binding + "]"));
    // This is the path of the button that holds the binding, not of the binding's target, so the
    // message leads to the place in the scene that needs correcting.
    EXPECT_NE(error.find("object 'Canvas/B'"), std::string::npos) << error;
    EXPECT_NE(error.find("field 'onClick'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rw::test
