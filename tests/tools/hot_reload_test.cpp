// Hot reload: a saved scene or template file reloads the running scene at the next look; a
// file that does not load leaves the running scene as it was and says why.
#include "platform/tools/hot_reload.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/scene_manager.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

namespace fs = std::filesystem;

constexpr char kRoom[] = R"({"objects": [{"name": "Crate", "use": "@templates/crate", "position": [1, 2, 0]}]})";
constexpr char kCrate[] = R"({"name": "Crate", "children": [{"name": "Lid"}]})";

// A content folder of the test's own, with the scene "room" running and a clock that counts
// frames at 1/60 s.
class HotReloadTest : public test::EngineTest {
 protected:
  EngineOptions options() override {
    root_ = fs::temp_directory_path() / ("rw_hot_reload_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "templates");
    write("scenes/room.json", kRoom);
    write("scenes/hall.json", R"({"objects": [{"name": "Hall"}]})");
    write("templates/crate.json", kCrate);
    EngineOptions o;
    o.contentRoot = root_;
    return o;
  }
  void SetUp() override {
    test::EngineTest::SetUp();
    ASSERT_EQ(engine().scenes().loadNow("room"), "");
    reload_ = std::make_unique<HotReload>(engine().scenes());
    EXPECT_FALSE(poll());  // the first look only notes the files
  }
  void TearDown() override {
    reload_.reset();
    test::EngineTest::TearDown();
    fs::remove_all(root_);
  }

  // Saves a file as an editor would; its time moves on by a second, so that two saves within
  // the file system's clock tick still differ.
  void write(const std::string& file, const std::string& text) {
    fs::path path = root_ / file;
    bool existed = fs::exists(path);
    auto before = existed ? fs::last_write_time(path) : fs::file_time_type{};
    std::ofstream(path) << text;
    if (existed) fs::last_write_time(path, before + std::chrono::seconds(1));
  }
  bool poll() { return reload_->poll(static_cast<double>(frame_) / 60); }
  // Frames (with a poll each) until the scene reloads, at most `limit`; limit + 1 if it never did.
  int framesToReload(int limit = 120) {
    for (int n = 1; n <= limit; ++n) {
      ++frame_;
      frames(1);
      if (poll()) return n;
    }
    return limit + 1;
  }

  fs::path root_;
  std::unique_ptr<HotReload> reload_;
  long long frame_ = 0;
};

TEST_F(HotReloadTest, SavingTheSceneOrATemplateReloadsWithinHalfASecond) {
  ASSERT_TRUE(scene().findByPath("Crate/Lid"));
  write("scenes/room.json", R"({"objects": [{"name": "Crate", "use": "@templates/crate", "position": [5, 2, 0]},
                                            {"name": "Shelf"}]})");
  EXPECT_LE(framesToReload(), 31);
  ASSERT_TRUE(scene().findByPath("Shelf"));
  EXPECT_FLOAT_EQ(object("Crate").transform().position().x, 5);

  write("templates/crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}, {"name": "Label"}]})");
  EXPECT_LE(framesToReload(), 31);
  EXPECT_TRUE(scene().findByPath("Crate/Label"));
  EXPECT_EQ(reload_->error(), "");

  // Nothing saved: no reload.
  EXPECT_EQ(framesToReload(90), 91);
}

TEST_F(HotReloadTest, ABrokenSaveKeepsTheRunningSceneAndSaysWhy) {
  struct Case {
    const char* file;
    const char* text;
    const char* error;  // a part of the message
  } cases[] = {
      {"scenes/room.json", R"({"objects": [{"name": "Crate",)", "room.json"},
      {"scenes/room.json", R"({"objects": [{"name": "Crate", "components": [{"type": "Wird"}]}]})", "Wird"},
      {"templates/crate.json", R"({"name": "Crate", "children": [{"nam": "Lid"}]})", "nam"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameObject* lid = scene().findByPath("Crate/Lid");
    ASSERT_TRUE(lid);
    write(c.file, c.text);
    EXPECT_EQ(framesToReload(60), 61);
    EXPECT_NE(reload_->error().find(c.error), std::string::npos) << reload_->error();
    EXPECT_EQ(scene().findByPath("Crate/Lid"), lid) << "the running scene stays, object for object";
    EXPECT_EQ(scene().objects().size(), 2u);

    // Mended, it loads again and the message goes.
    write("scenes/room.json", kRoom);
    write("templates/crate.json", kCrate);
    EXPECT_LE(framesToReload(), 31);
    EXPECT_EQ(reload_->error(), "");
  }
}

TEST_F(HotReloadTest, AnotherSceneBringsItsOwnFilesAndNoReload) {
  engine().scenes().load("hall");
  frames(1);
  ASSERT_TRUE(scene().findByPath("Hall"));
  EXPECT_EQ(framesToReload(60), 61);  // the change of scene is no edit
  write("scenes/room.json", R"({"objects": [{"name": "Other"}]})");
  EXPECT_EQ(framesToReload(60), 61);  // the scene that went is not watched
  write("scenes/hall.json", R"({"objects": [{"name": "Hall"}, {"name": "Lamp"}]})");
  EXPECT_LE(framesToReload(), 31);
  EXPECT_TRUE(scene().findByPath("Lamp"));
}

}  // namespace
}  // namespace rw
