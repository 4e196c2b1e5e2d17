#pragma once
// A headless engine with the game's behaviours registered and every process-wide value the
// game keeps back at its start value, before and after each test. A new static in game/ gets
// its line in resetGameStatics.
#include "game/actors/camera_follow.hpp"
#include "game/actors/game_controller.hpp"
#include "game/register_game.hpp"
#include "game/screens/ui_controller.hpp"
#include "game/state/game_state.hpp"
#include "game/state/pause_flags.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw::test {

inline void resetGameStatics() {
  game::maincode::score = 0;
  game::Locklevel::levelNumber = 0;
  game::GameController::scoreCollect = 0;
  game::GameController::collect = 0;
  game::GameController::attemptOver = false;
  game::CameraFollow::movement = 0;
  game::UIController::isPause = false;
  game::PauseFlagLookup::resetAll();
}

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    resetGameStatics();
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    resetGameStatics();
  }
};

}  // namespace rw::test
