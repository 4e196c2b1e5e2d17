#pragma once
// Playing a level from its scene file with an input script, and reading the outcome the way
// outside tools do: in the end-state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "game/screens/level_option.hpp"
#include "game/state/game_state.hpp"
#include "platform/cli/dump.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/app/assets.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::test {

// The levels made so far: the numbers n of content/scenes/level<n>.json, 0 to 39, rising.
inline std::vector<int> madeLevels() {
  std::vector<int> made;
  for (int n = 0; n < 40; ++n)
    if (std::filesystem::exists(Assets::defaultRoot() / "scenes" / ("level" + std::to_string(n) + ".json")))
      made.push_back(n);
  return made;
}

inline bool contentFileExists(const std::string& relative) {
  return std::filesystem::exists(Assets::defaultRoot() / relative);
}

class LevelPlayTest : public GameTest {
 protected:
  using json = nlohmann::json;

  // A small picture: the colour fade covers it on every frame, drawn or not.
  EngineOptions options() override {
    return {.width = 320, .height = 180};
  }

  // Opens level `number` as the level screen would: with that current level number.
  void openLevel(const std::string& scene, int number) {
    game::Locklevel::levelNumber = number;
    ASSERT_EQ(engine().scenes().loadNow(scene), "");
    engine().setDrawing(false);
  }
  // Opens level `number` the way `--level N` does on the command line.
  void openLevel(int number) {
    std::string scene = game::levelOption().apply(engine(), std::to_string(number));
    ASSERT_EQ(engine().scenes().loadNow(scene), "");
    engine().setDrawing(false);
  }
  // Plays a script from the content folder ("solutions/level0.txt"); returns its last frame.
  long long play(const std::string& contentPath) {
    auto file = engine().assets().resolve(contentPath);
    EXPECT_TRUE(file) << contentPath;
    if (!file) return 0;
    auto parsed = loadInputScript(*file);
    EXPECT_TRUE(std::holds_alternative<std::vector<InputEvent>>(parsed)) << contentPath;
    if (!std::holds_alternative<std::vector<InputEvent>>(parsed)) return 0;
    const auto& events = std::get<std::vector<InputEvent>>(parsed);
    engine().input().setScript(events);
    return events.empty() ? 0 : events.back().frame;
  }
  json dumped(const std::string& path) {
    json dump = dumpState(engine());
    for (const json& o : dump["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no " << path << " in the dump";
    return json();
  }
  static const json* component(const json& object, const std::string& type) {
    for (const json& c : object["components"])
      if (c["type"] == type) return &c;
    return nullptr;
  }
  std::string text(const std::string& path) {
    json object = dumped(path);
    const json* label = component(object, "UIText");
    return label ? (*label)["text"].get<std::string>() : "";
  }
};

}  // namespace rw::test
