#pragma once
// Small helpers shared by the UI tests: a behaviour whose operations record their calls, and a
// fixture that clicks and drags through the input script, as a player's pointer would.
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/ui/ui.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw::test {

inline std::vector<std::string>& probeCalls() {
  static std::vector<std::string> calls;
  return calls;
}

class UiProbe : public Behaviour {
 public:
  void Ping() { probeCalls().push_back("Ping"); }
  void Toggle(bool on) { probeCalls().push_back(std::string("Toggle:") + (on ? "true" : "false")); }
  void Say(std::string text) { probeCalls().push_back("Say:" + text); }
  void Count(int n) { probeCalls().push_back("Count:" + std::to_string(n)); }
  void Fail() { throw std::runtime_error("probe failed on purpose"); }
  void onPointerDown() override { probeCalls().push_back("worldPress:" + gameObject().name()); }
};

void registerUiProbe();

class UiTest : public EngineTest {
 protected:
  void SetUp() override;

  // Pointer events, `frameFromNow` frames ahead, at top-left screen pixels (as scripts say).
  struct Step {
    int frameFromNow;
    InputEvent::Kind kind;
    Vec2 at;
  };
  void play(const std::vector<Step>& steps);
  // Press at `from`, release at `to` one frame later, and run the frames.
  void pressAndRelease(Vec2 from, Vec2 to);
  Vec2 centreOf(const std::string& path);
};

}  // namespace rw::test
