// Every window size from 800x600 to 2560x1440 and 21:9 shows the whole scene and a readable UI:
// the play area a scene declares lies inside the camera's view, every shown UI element lies on
// the screen, and no two labels' letters overlap. Read from the dump, as outside tools would, for
// the menu, the level screen and every level made; and every level is won in every one of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cli/dump.hpp"
#include "platform/render/camera.hpp"
#include "tests/content/level_play.hpp"

namespace rw {
namespace {

using nlohmann::json;

struct WindowSize {
  int width, height;
};

// A rectangle of the dump: [x, y, width, height].
struct Box {
  float x, y, w, h;
  explicit Box(const json& r) : x(r[0]), y(r[1]), w(r[2]), h(r[3]) {}
  bool overlaps(const Box& o, float margin) const {
    return x + margin < o.x + o.w && o.x + margin < x + w && y + margin < o.y + o.h && o.y + margin < y + h;
  }
};

class WindowLayoutTest : public test::LevelPlayTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  EngineOptions options() override {
    return {.width = GetParam().width, .height = GetParam().height};
  }
  // The scene as a player meets it: loaded, and a second in, once its fade and intro are over.
  json shown(const std::string& scene) {
    TearDown();
    SetUp();
    if (scene.starts_with("level")) openLevel(std::stoi(scene.substr(5)));
    else EXPECT_EQ(engine().scenes().loadNow(scene), "");
    frames(90);
    return dumpState(engine());
  }
};

bool inside(const std::string& path, const std::string& ancestor) {
  return path.size() > ancestor.size() && path.starts_with(ancestor) && path[ancestor.size()] == '/';
}

TEST_P(WindowLayoutTest, TheSceneIsWholeAndNoLabelLeavesTheScreenOrCoversAnother) {
  const float width = static_cast<float>(GetParam().width), height = static_cast<float>(GetParam().height);
  // The menu, the level screen and every level made (a new level is covered without a word here).
  std::vector<std::string> scenes = {"START", "LevelScreen"};
  for (int level : test::madeLevels()) scenes.push_back("level" + std::to_string(level));
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    json dump = shown(scene);
    // The play area the scene declares (a level must; the menus keep their 16:9 view) is shown whole.
    if (scene.starts_with("level")) {
      EXPECT_TRUE(engine().camera().declaresPlayArea()) << "no playArea in its camera";
    }
    const json &view = dump["camera"]["view"], &area = dump["camera"]["playArea"];
    const float e = 1e-3f;
    EXPECT_LE(view[0].get<float>(), area[0].get<float>() + e) << "cut on the left: " << dump["camera"];
    EXPECT_LE(view[1].get<float>(), area[1].get<float>() + e) << "cut at the bottom: " << dump["camera"];
    EXPECT_GE(view[2].get<float>(), area[2].get<float>() - e) << "cut on the right: " << dump["camera"];
    EXPECT_GE(view[3].get<float>(), area[3].get<float>() - e) << "cut at the top: " << dump["camera"];

    std::vector<std::pair<std::string, Box>> labels;
    for (const json& o : dump["objects"]) {
      if (!o.contains("screenRect") || !o["activeInHierarchy"].get<bool>()) continue;
      Box box(o["screenRect"]);
      const std::string path = o["path"];
      EXPECT_TRUE(box.x >= -1 && box.y >= -1 && box.x + box.w <= width + 1 && box.y + box.h <= height + 1)
          << path << " leaves the screen: " << o["screenRect"];
      if (o.contains("textRect")) labels.emplace_back(path, Box(o["textRect"]));
    }
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j) {
        const auto& [a, boxA] = labels[i];
        const auto& [b, boxB] = labels[j];
        if (inside(a, b) || inside(b, a)) continue;
        EXPECT_FALSE(boxA.overlaps(boxB, 1)) << "the texts of " << a << " and " << b << " overlap";
      }
  }
}

// The solutions are written in world units, but some props travel in screen pixels and the view
// differs with the window: every level is still won by its solution, whatever the window.
TEST_P(WindowLayoutTest, EveryLevelIsWonByItsSolutionInThisWindow) {
  for (int level : test::madeLevels()) {
    SCOPED_TRACE("level" + std::to_string(level));
    TearDown();
    SetUp();
    openLevel(level);
    long long last = play("solutions/level" + std::to_string(level) + ".txt");
    frames(static_cast<int>(last) + 420);
    EXPECT_TRUE(dumped("Hud/WinPanel")["active"].get<bool>());
  }
}

std::string nameOf(const ::testing::TestParamInfo<WindowSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowLayoutTest,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1024, 768}, WindowSize{1280, 720},
                                           WindowSize{2520, 1080}, WindowSize{2560, 1080}, WindowSize{2560, 1440}),
                         nameOf);

}  // namespace
}  // namespace rw
