/*
 * Makes the probe's operations callable by name from scene data, and drives UI tests with scripted
 * pointer input. Setup registers the probe and empties the shared call record and captured log. A
 * test's steps, counted from the current frame, then become absolute-frame events, and enough
 * frames run to reach the last one.
 */
#include "tests/ui/ui_probe.hpp"

#include "platform/core/log.hpp"
#include "platform/core/type_builder.hpp"

namespace rw::test {

void registerUiProbe() {
  TypeRegistry::instance()
      .add<UiProbe>("UiProbe")
      .op("Ping", &UiProbe::Ping)
      .op("Toggle", &UiProbe::Toggle)
      .op("Say", &UiProbe::Say)
      .op("Count", &UiProbe::Count)
      .op("Fail", &UiProbe::Fail);
}

void UiTest::SetUp() {
  EngineTest::SetUp();
  registerUiProbe();
  probeCalls().clear();
  log::clearCaptured();
}

void UiTest::play(const std::vector<Step>& steps) {
  std::vector<InputEvent> events;
  int last = 0;
  for (const Step& s : steps) {
    InputEvent e;
    e.frame = engine().frameIndex() + s.frameFromNow;
    e.kind = s.kind;
    e.x = s.at.x;
    e.y = s.at.y;
    events.push_back(e);
    last = std::max(last, s.frameFromNow);
  }
  engine().input().setScript(events);
  // Steps at 0 and 1 give frames(2), one for each offset.
  frames(last + 1);
}

void UiTest::pressAndRelease(Vec2 from, Vec2 to) {
  using K = InputEvent::Kind;
  play({{0, K::Down, from}, {1, K::Up, to}});
}

Vec2 UiTest::centreOf(const std::string& path) {
  auto c = uiScreenCenter(object(path));
  if (!c) throw std::runtime_error(path + " is not shown");
  return *c;
}

}  // namespace rw::test
