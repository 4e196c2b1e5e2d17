// What a scene's name says about its level number.
#include <gtest/gtest.h>

#include "game/screens/scene_flow.hpp"

namespace rw::game {
namespace {

// Only lowercase "level" followed by nothing but digits yields a number from levelNumberOfScene:
// leading zeros drop out, so "level007" gives 7, while a sign, a trailing letter or a digit run
// too large for an int gives nullopt.
TEST(SceneFlowTest, OnlyLevelFollowedByDigitsNamesALevel) {
  struct Case {
    const char* scene;
    std::optional<int> number;
  } cases[] = {{"level0", 0},          {"level7", 7},      {"level39", 39},        {"level007", 7},
               {"level", std::nullopt}, {"LevelScreen", std::nullopt}, {"level3b", std::nullopt},
               {"level-1", std::nullopt}, {"Level3", std::nullopt}, {"START", std::nullopt},
               {"level99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(levelNumberOfScene(c.scene), c.number) << c.scene;
}

}  // namespace
}  // namespace rw::game
