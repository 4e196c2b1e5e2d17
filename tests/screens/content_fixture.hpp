#pragma once
// A game engine over a content folder of the test's own: scenes the test writes, beside the
// game's own templates and clips (linked in), so scene changes by name can be tried on small
// scenes made for the purpose.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.hpp"
#include "platform/app/assets.hpp"
#include "tests/support/game_fixture.hpp"

namespace rw::test {

class ContentTest : public GameTest {
 protected:
  EngineOptions options() override {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("rw_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::path real = Assets::defaultRoot();
    std::filesystem::create_directory_symlink(std::filesystem::absolute(real / "templates"), root_ / "templates");
    std::filesystem::create_directory_symlink(std::filesystem::absolute(real / "audio"), root_ / "audio");
    log::clearCaptured();
    EngineOptions o;
    o.contentRoot = root_;
    return o;
  }
  void TearDown() override {
    GameTest::TearDown();
    std::filesystem::remove_all(root_);
  }
  void writeScene(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "scenes" / (name + ".json")) << text;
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

  std::filesystem::path root_;
};

}  // namespace rw::test
