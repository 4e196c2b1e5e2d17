// The loading screen, through a small owner that carries it as the game's screen controllers
// do: what each owner's row shows and hides, the spinner, the caption and the progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "game/screens/loading_screen.hpp"
#include "platform/loop/engine.hpp"
#include "platform/scene/scene_manager.hpp"
#include "tests/screens/content_fixture.hpp"

namespace rw::test {
namespace {

using game::LoadingScreen;

// An owner with one row's fields: hides its loading screen before its first frame and, in
// the frame after `openNext` is set, opens that scene behind it, as a control would.
class LoadingOwner : public Behaviour {
 public:
  explicit LoadingOwner(const game::LoadingScreenRow& row) : loading(row) {}
  LoadingScreen loading;
  std::string openNext;
  void start() override { loading.hide(); }
  void update() override {
    if (!openNext.empty()) startTask(loading.DisplayLoadingScreen(std::exchange(openNext, "")));
  }
};

std::string ownerType(std::string_view row) { return "LoadingOwner_" + std::string(row); }

void registerOwners() {
  for (const game::LoadingScreenRow& row : game::loadingScreenRows()) {
    const game::LoadingScreenRow* r = &row;
    auto type = TypeRegistry::instance().add<LoadingOwner>(ownerType(row.owner), [r] { return std::make_unique<LoadingOwner>(*r); });
    game::addLoadingScreenFields(type, &LoadingOwner::loading, row);
  }
}

// A scene of `n` plain objects, so that loading it takes a number of frames.
std::string manyObjects(const std::string& name, int n) {
  std::ostringstream s;
  s << "{ \"scene\": \"" << name << "\", \"objects\": [";
  for (int i = 0; i < n; ++i)
    s << (i ? "," : "") << "{ \"name\": \"O" << i << "\", \"components\": [ { \"type\": \"Sprite\" }, { \"type\": \"BoxCollider2D\" } ] }";
  s << "] }";
  return s.str();
}

class LoadingScreenTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    registerOwners();
    writeScene("next", manyObjects("next", 1500));
  }

  // The owner's scene: a panel, a spinner and a caption, wired under the row's field names.
  LoadingOwner& loadOwnerScene(const game::LoadingScreenRow& row) {
    nlohmann::json owner = {{"type", ownerType(row.owner)}, {std::string(row.panelField), "Panel"},
                            {std::string(row.spinnerField), "Spinner"}};
    if (!row.captionField.empty()) owner[std::string(row.captionField)] = "Caption";
    nlohmann::json doc = {{"objects",
                           {{{"name", "Owner"}, {"components", {owner}}},
                            {{"name", "Panel"}},
                            {{"name", "Spinner"}},
                            {{"name", "Caption"}, {"components", {{{"type", "UIText"}, {"text", "authored"}}}}}}}};
    load(doc.dump());
    frames(1);
    return *object("Owner").getComponent<LoadingOwner>();
  }
  std::string captionText() { return object("Caption").getComponent<UIText>()->text(); }
  // The owner's percent after each frame, until the scene has switched (or `limit` frames).
  std::vector<int> progressUntilSwitch(const std::string& scene, int limit) {
    std::vector<int> seen;
    framesUntil([&] {
      if (engine().scenes().activeName() == scene) return true;
      seen.push_back(object("Owner").getComponent<LoadingOwner>()->loading.progress());
      return false;
    }, limit);
    return seen;
  }
  float spinnerTurn() {
    float z = object("Spinner").transform().rotation().zDegrees();
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(LoadingScreenTest, EachOwnerShowsHidesAndKeepsWhatItsRowSays) {
  struct Case {
    const char* owner;
    bool panelHidden, spinnerHidden, captionEmptied;  // before the first frame
    bool panelShown, captionSet;                      // when the task starts (the spinner always shows)
    bool keepsProgress;
  } cases[] = {
      {"SplaceScreen", true, false, true, false, true, false},
      {"LevelSelection", true, true, true, true, true, true},
      {"Levelselected", true, true, true, true, true, true},
      {"UIController", false, false, false, true, false, true},
      {"Button", true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    LoadingOwner& owner = loadOwnerScene(game::loadingScreenRow(c.owner));
    EXPECT_EQ(object("Panel").activeSelf(), !c.panelHidden);
    EXPECT_EQ(object("Spinner").activeSelf(), !c.spinnerHidden);
    EXPECT_EQ(captionText(), c.captionEmptied ? "" : "authored");

    // The spinner of UIController is inside its panel; here it is a sibling, so switch it on
    // as the panel would show it.
    object("Spinner").setActive(true);
    owner.openNext = "next";
    frames(1);
    EXPECT_EQ(object("Panel").activeSelf(), c.panelShown || !c.panelHidden);
    EXPECT_TRUE(object("Spinner").activeSelf());
    EXPECT_EQ(captionText(), c.captionSet ? "l O A        I N G" : c.captionEmptied ? "" : "authored");

    std::vector<int> seen = progressUntilSwitch("next", 300);
    ASSERT_EQ(engine().scenes().activeName(), "next");
    int most = seen.empty() ? 0 : *std::max_element(seen.begin(), seen.end());
    if (c.keepsProgress) {
      // The load spans several frames at the headless pace; its numbers never fall and stay
      // in 0..100.
      ASSERT_GT(seen.size(), 3u);
      EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
      EXPECT_LE(most, 100);
      EXPECT_GT(most, 0);
    } else {
      EXPECT_EQ(most, 0);
    }
  }
}

TEST_F(LoadingScreenTest, TheSpinnerFollowsScaledTimeWhileTheTaskStepsEveryFrame) {
  writeScene("big", manyObjects("big", 3000));
  struct Case {
    float timeScale;
  } cases[] = {{1}, {0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    LoadingOwner& owner = loadOwnerScene(game::loadingScreenRow("LevelSelection"));
    engine().time().setTimeScale(c.timeScale);
    owner.openNext = "big";
    frames(1);
    // trun x frame time, clockwise; in its first frame the task turns twice.
    float step = 10 * Engine::kHeadlessFrame * c.timeScale;
    EXPECT_NEAR(spinnerTurn(), -2 * step, 1e-3);

    std::vector<int> progress;
    int steps = 0;
    framesUntil([&] {
      if (engine().scenes().activeName() == "big") return true;
      ++steps;
      progress.push_back(object("Owner").getComponent<LoadingOwner>()->loading.progress());
      EXPECT_NEAR(spinnerTurn(), -step * (steps + 2), 1e-2) << "step " << steps;
      return false;
    }, 600);
    ASSERT_EQ(engine().scenes().activeName(), "big");
    ASSERT_GT(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.back(), progress.front());
    engine().time().setTimeScale(1);
  }
}

}  // namespace
}  // namespace rw::test
