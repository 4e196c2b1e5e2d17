#pragma once
// A game engine over a content folder of the test's own: scenes the test writes, beside the
// game's own templates and clips (linked in), so scene changes by name can be tried on small
// scenes made for the purpose.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/log.hpp"
#include "tests/support/content_folder.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::test {

class ContentTest : public GameTest {
 protected:
  EngineOptions options() override {
    folder_.emplace("rw_content");
    std::filesystem::create_directory(folder_->root() / "scenes");
    folder_->link("templates");
    folder_->link("audio");
    log::clearCaptured();
    EngineOptions o;
    o.contentRoot = folder_->root();
    return o;
  }
  void TearDown() override {
    GameTest::TearDown();
    folder_.reset();
  }
  void writeScene(const std::string& name, const std::string& text) {
    std::ofstream(folder_->root() / "scenes" / (name + ".json")) << text;
  }
  // Runs frames until `done` holds (checked after each frame), at most `limit`; the frames run.
  template <class F>
  int framesUntil(F&& done, int limit) {
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (done()) return n;
    }
    return limit + 1;
  }

  std::optional<ContentFolder> folder_;
};

}  // namespace rw::test
