#pragma once
// Plays an input script whose frame numbers count from the engine's next frame, so a test can
// write "at 0 wdown 1 2" wherever it stands.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/loop/engine.hpp"

namespace rw::test {

inline void playFromNextFrame(Engine& engine, const std::string& script) {
  auto parsed = parseInputScript(script);
  ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(parsed)) << script;
  std::vector<InputEvent> events = std::get<std::vector<InputEvent>>(parsed);
  for (InputEvent& e : events) e.frame += engine.frameIndex();
  engine.input().setScript(events);
}

}  // namespace rw::test
