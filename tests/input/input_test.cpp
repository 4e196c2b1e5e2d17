/*
 * Runs scripted and live input through an Engine frame by frame and compares the state that Input
 * reports afterwards. describe() flattens that state into one line of text, so a single string
 * comparison covers pointer, buttons, first touch, back key and Mouse X, and a table pairs scripts
 * with the lines expected. Problems are checked through the captured log, which outlives a single
 * engine and so is cleared before a run. Scripts and SDL count y down from the top while Input
 * reports it up from the bottom: y 300 on a 720 pixel screen reads 420.
 */
#include "platform/input/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw {
namespace {

// Camera at (1, 1) with half-height 3 on a 1280 x 720 screen: 120 pixels per world unit, world
// (1, 1) at the screen centre. "Box" stands at world (2, 1): screen (760, 360) from the
// bottom-left.
const char* kScene = R"({"camera": {"position": [1, 1, -10], "halfHeight": 3},
  "objects": [{"name": "Box", "position": [2, 1, 0]}]})";

// One frame's input as a line, so a table row reads like what a behaviour would see.
std::string describe(const Input& in) {
  // Apart from the position, a part is written only when it is set. An expected string without
  // "held" therefore also asserts that the button is not held.
  std::ostringstream s;
  s << "pos " << in.mousePosition().x << "," << in.mousePosition().y;
  if (in.buttonPressed()) s << " pressed";
  if (in.buttonHeld()) s << " held";
  if (in.buttonReleased()) s << " released";
  // touch(0) throws when there is no touch, so the count is tested first. Further touches would
  // show only in the count.
  if (in.touchCount() > 0) {
    Touch t = in.touch(0);
    s << " touches " << in.touchCount() << " " << touchPhaseName(t.phase) << "@" << t.position.x << "," << t.position.y;
  }
  if (in.backPressed()) s << " back";
  // The axis is a tenth of the pixels covered in the frame: going from x 640 to 700 reads 6. A
  // zero is left out of the text.
  if (float dx = in.axis("Mouse X"); dx != 0) s << " mouseX " << dx;
  return s.str();
}

// One script with the platform it runs on. Frames missing from the map still run but are not
// compared, so a row lists just the frames that matter to it.
struct Case {
  const char* name;
  RuntimePlatform platform;
  const char* script;
  std::map<long long, std::string> frames;  // frame -> expected state after it ran
  // Left null, the row demands the opposite: the run must log no problem at all.
  const char* logged = nullptr;             // a warning or error this script must cause
};

// Pixel values follow from the scene's 120 pixels per unit. The world point (1.5, 2) is half a
// unit right of the camera and one above it, so it lands on 640 + 60 = 700 and 360 + 120 = 480. A
// press sets the pointer without counting as movement, while a move or a release elsewhere does
// count. Touch phases last one frame: an unmoved finger turns Stationary, and Ended is still
// reported as a touch in the frame of the release.
const Case kCases[] = {
    {"press, drag, hold and release",
     RuntimePlatform::Editor,
     "at 1 down 640 360\nat 2 move 700 300\nat 4 up 700 300",
     {{0, "pos 0,0"},
      {1, "pos 640,360 pressed held"},  // the jump to the press is no movement
      {2, "pos 700,420 held mouseX 6"},
      {3, "pos 700,420 held"},
      {4, "pos 700,420 released"},
      {5, "pos 700,420"}}},
    {"press and release in one frame",
     RuntimePlatform::Editor,
     "at 1 down 100 100\nat 1 up 100 100",
     {{1, "pos 100,620 pressed released"}, {2, "pos 100,620"}}},
    {"release somewhere else drags there first",
     RuntimePlatform::Editor,
     "at 1 down 100 100\nat 2 up 150 100",
     {{2, "pos 150,620 released mouseX 5"}}},
    {"tap presses, the next frame releases",
     RuntimePlatform::Editor,
     "at 1 tap Box\nat 3 tap Box",
     {{1, "pos 760,360 pressed held"},
      {2, "pos 760,360 released"},
      {3, "pos 760,360 pressed held"},
      {4, "pos 760,360 released"}}},
    {"tap on a path that does not exist",
     RuntimePlatform::Editor,
     "at 1 move 10 10\nat 1 tap Nothing/Here",
     {{1, "pos 10,710 mouseX 1"}, {2, "pos 10,710"}},
     "line 2"},
    {"world events go through the main camera",
     RuntimePlatform::Editor,
     "at 1 wdown 1.5 2\nat 2 wmove 2 2\nat 3 wup 2 1",
     {{1, "pos 700,480 pressed held"}, {2, "pos 760,480 held mouseX 6"}, {3, "pos 760,360 released"}}},
    {"script touches: phases, count and the frame of the end",
     RuntimePlatform::Editor,
     "at 1 touch-begin 100 100\nat 2 touch-move 110 100\nat 4 touch-end 110 100",
     {{0, "pos 0,0"},
      {1, "pos 100,620 pressed held touches 1 Began@100,620"},
      {2, "pos 110,620 held touches 1 Moved@110,620 mouseX 1"},
      {3, "pos 110,620 held touches 1 Stationary@110,620"},
      {4, "pos 110,620 released touches 1 Ended@110,620"},
      {5, "pos 110,620"}}},
    {"a touch moved in the frame it began is still beginning",
     RuntimePlatform::Editor,
     "at 1 touch-begin 100 100\nat 1 touch-move 120 100\nat 2 touch-move 120 100",
     {{1, "pos 120,620 pressed held touches 1 Began@120,620 mouseX 2"},
      {2, "pos 120,620 held touches 1 Stationary@120,620"}}},
    {"a touch that was never down",
     RuntimePlatform::Editor,
     "at 1 touch-move 100 100\nat 2 touch-end 100 100",
     {{1, "pos 0,0"}, {2, "pos 0,0"}},
     "line 1"},
    {"the mouse drives the first touch on a phone",
     RuntimePlatform::Android,
     "at 1 down 100 100\nat 2 move 120 100\nat 4 up 120 100",
     {{1, "pos 100,620 pressed held touches 1 Began@100,620"},
      {2, "pos 120,620 held touches 1 Moved@120,620 mouseX 2"},
      {3, "pos 120,620 held touches 1 Stationary@120,620"},
      {4, "pos 120,620 released touches 1 Ended@120,620"},
      {5, "pos 120,620"}}},
    {"a tap on a phone is a touch of two frames",
     RuntimePlatform::IPhone,
     "at 1 tap Box",
     {{1, "pos 760,360 pressed held touches 1 Began@760,360"},
      {2, "pos 760,360 released touches 1 Ended@760,360"},
      {3, "pos 760,360"}}},
    {"on the desktop the mouse is no touch",
     RuntimePlatform::Editor,
     "at 1 down 100 100\nat 2 up 100 100",
     {{1, "pos 100,620 pressed held"}, {2, "pos 100,620 released"}}},
    {"back key for one frame",
     RuntimePlatform::Editor,
     "at 2 key back",
     {{1, "pos 0,0"}, {2, "pos 0,0 back"}, {3, "pos 0,0"}}},
    {"Mouse X follows the pointer without a press, both ways",
     RuntimePlatform::Editor,
     "at 1 move 10 0\nat 2 move 5 0\nat 2 move 0 0\nat 3 up 0 0",
     {{1, "pos 10,720 mouseX 1"}, {2, "pos 0,720 mouseX -1"}, {3, "pos 0,720"}},
     "line 4"},  // an up without a press
};

// Looks for a substring, so a row can name just the script line to blame and leave the wording of
// the message open.
bool anyProblemHas(const std::string& part) {
  for (const std::string& p : log::problems())
    if (p.find(part) != std::string::npos) return true;
  return false;
}

TEST(Input, ScriptEventsBecomeFrameState) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Must come before the engine is built, or problems from the previous row would be charged to
    // this one.
    log::clearCaptured();
    EngineOptions options;
    options.platform = c.platform;
    // A new engine for each row restarts the frame count at 0 and forgets the pointer and buttons
    // of the row before.
    Engine engine(options);
    // The scene has to be there before the script plays, because "tap Box" looks up an object and
    // the world events need a camera. An empty string means the load succeeded.
    ASSERT_EQ(engine.scenes().loadFromText("input", kScene), "");
    auto parsed = parseInputScript(c.script);
    // The parser returns a variant, and anything but the event list means the script was not
    // understood. Stopping here keeps std::get below from throwing.
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(parsed));
    engine.input().setScript(std::get<std::vector<InputEvent>>(parsed));
    // The map is ordered by frame, so its last key tells how long the row has to run.
    long long last = c.frames.rbegin()->first;
    // Starts at 0 and skips no frame, since script times count frames and held buttons or touches
    // carry over from one to the next.
    for (long long f = 0; f <= last; ++f) {
      engine.frame(Engine::kHeadlessFrame);
      if (auto it = c.frames.find(f); it != c.frames.end()) {
        EXPECT_EQ(describe(engine.input()), it->second) << "frame " << f;
      }
    }
    if (c.logged) {
      EXPECT_TRUE(anyProblemHas(c.logged)) << "expected a message naming " << c.logged;
    } else {
      // The streamed part is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(log::problems().empty()) << log::problems().front();
    }
  }
}

// Three reads of unknown axes leave two problems: the repeated "Mouse Y" is reported once, and
// "Horizontal" is a name of its own.
TEST(Input, UnknownAxisReadsZeroWithOneWarningAndMissingTouchesThrow) {
  log::clearCaptured();
  Engine engine(EngineOptions{});
  engine.frame(Engine::kHeadlessFrame);
  EXPECT_EQ(engine.input().axis("Mouse Y"), 0);
  EXPECT_EQ(engine.input().axis("Mouse Y"), 0);
  EXPECT_EQ(engine.input().axis("Horizontal"), 0);
  ASSERT_EQ(log::problems().size(), 2u);
  EXPECT_NE(log::problems()[0].find("'Mouse Y'"), std::string::npos);
  EXPECT_THROW(engine.input().touch(0), std::out_of_range);
}

// Builds a left button event in window pixels, y counted from the top. The state field is derived
// from the type so that the two agree; a caller wanting another button overwrites it afterwards.
SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, not pixels. The ids are fixed so that a
// FINGERUP refers to the same finger as the FINGERDOWN before it.
SDL_Event finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Fills in both the physical scancode and the key symbol derived from it, so the event is
// consistent whichever of the two is read.
SDL_Event key(SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return e;
}

// The live side, with SDL events pushed into a real (dummy-driver) window's queue.
TEST(Input, WindowEventsBecomeFrameState) {
  EngineOptions options;
  options.headless = false;
  options.audio = false;
  std::unique_ptr<Engine> engine;
  try {
    engine = std::make_unique<Engine>(options);
  } catch (const std::exception& e) {
    // Where no window can be opened the engine's constructor throws, and the test is skipped
    // instead of failing.
    GTEST_SKIP() << "no window here: " << e.what();
  }
  const int h = engine->renderer().height();
  // Queues the events, runs one frame that picks them up, and returns the resulting state.
  // SDL_PushEvent copies the event, so the vector may go away afterwards.
  auto frameWith = [&](std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    engine->frame(Engine::kHeadlessFrame);
    return describe(engine->input());
  };
  frameWith({});  // whatever the window said on opening
  // The mouse events below use y 50 from the top, which Input reports as height minus 50.
  std::string y = std::to_string(h - 50);

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 50;
  // The motion arrives before the press, so its 100 pixels count as movement (Mouse X 10), and the
  // press at the same spot adds nothing. Escape acts as the back key.
  EXPECT_EQ(frameWith({move, mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), key(SDL_SCANCODE_ESCAPE)}),
            "pos 100," + y + " pressed held back mouseX 10");
  // Releasing the right button must leave the left one held, and an ordinary key must not read as
  // back.
  SDL_Event right = mouseButton(SDL_MOUSEBUTTONUP, 100, 50);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_EQ(frameWith({right, key(SDL_SCANCODE_A)}), "pos 100," + y + " held");
  EXPECT_EQ(frameWith({mouseButton(SDL_MOUSEBUTTONUP, 100, 50)}), "pos 100," + y + " released");

  std::string fy = std::to_string(static_cast<int>(h * 0.75f));
  // A finger at a quarter of the width and a quarter down from the top is x 320, three quarters
  // up. Here it is reported as a touch only: the mouse position stays and no button is pressed.
  EXPECT_EQ(frameWith({finger(SDL_FINGERDOWN, 0.25f, 0.25f)}), "pos 100," + y + " touches 1 Began@320," + fy);
  EXPECT_EQ(frameWith({finger(SDL_FINGERUP, 0.25f, 0.25f)}), "pos 100," + y + " touches 1 Ended@320," + fy);

  // With a script, the live pointer is ignored but closing the window still quits.
  engine->input().setScript({});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(frameWith({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), quit}), "pos 100," + y);
  EXPECT_TRUE(engine->app().quitRequested());
}

}  // namespace
}  // namespace rw
