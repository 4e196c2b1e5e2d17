#pragma once
// The game's own screens and levels, headless: open a scene of content/scenes, play input
// scripts whose frames count from the moment they are handed over (so a script written for
// one scene works whenever that scene has come up), run until a scene change has happened,
// and read what the dump would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "platform/cli/dump.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/app/assets.hpp"
#include "platform/scene/scene_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::test {

class ScreenTest : public GameTest {
 protected:
  void SetUp() override {
    log::clearCaptured();
    GameTest::SetUp();
    engine().setDrawing(false);  // nobody looks; the GUI pass (the fades) still runs
  }
  void TearDown() override {
    engine().time().setTimeScale(1);
    GameTest::TearDown();
  }

  void open(const std::string& scene) { ASSERT_EQ(engine().scenes().loadNow(scene), "") << scene; }
  std::string active() { return engine().scenes().activeName(); }

  // Plays input-script text; its frame numbers count from the next frame.
  void play(std::string_view script) {
    auto parsed = parseInputScript(script);
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(parsed)) << std::get<InputScriptError>(parsed).message;
    auto events = std::get<std::vector<InputEvent>>(parsed);
    for (InputEvent& e : events) e.frame += engine().frameIndex();
    engine().input().setScript(events);
  }
  // The same with a script of the content folder ("scripts/...", "solutions/...").
  void playFile(const std::string& name) {
    auto file = engine().assets().resolve(name);
    ASSERT_TRUE(file) << "no content/" << name;
    std::ifstream in(*file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    play(text);
  }
  // Presses and releases on an object (two frames) and runs one frame more.
  void tap(const std::string& path) {
    play("at 0 tap " + path);
    frames(3);
  }
  void backKey() {
    play("at 0 key back");
    frames(1);
  }
  // Runs frames until `scene` is the active scene; false when `limit` frames were not enough.
  // A headless engine loads at a fixed pace of frames, so the count does not depend on the
  // machine.
  bool runUntilScene(const std::string& scene, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (active() == scene) return true;
      frames(1);
    }
    return active() == scene;
  }

  nlohmann::json dump() { return dumpState(engine()); }
  nlohmann::json dumped(const std::string& path) {
    nlohmann::json all = dump();
    for (const nlohmann::json& o : all["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no " << path << " in the dump of " << active();
    return nlohmann::json::object();
  }
  static nlohmann::json component(const nlohmann::json& object, std::string_view type) {
    for (const nlohmann::json& c : object["components"])
      if (c["type"] == type) return c;
    return nlohmann::json::object();
  }
  bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
  template <class T>
  T& comp(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }

  long plays(std::string_view clip) {
    const auto& played = engine().audio().played();
    return std::count_if(played.begin(), played.end(), [&](const PlayedClip& p) { return p.clip == clip; });
  }
  static bool logged(std::string_view line) {
    const auto& lines = log::debugLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool errorMentions(std::string_view text) {
    for (const std::string& p : log::problems())
      if (p.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace rw::test
