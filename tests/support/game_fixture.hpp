#pragma once
// A headless engine with the game's behaviours registered and the process-wide game values
// back at their start values.
#include "game/register_game.hpp"
#include "game/state/game_state.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw::test {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    game::registerGameTypes();
    game::maincode::score = 0;
    game::Locklevel::levelNumber = 0;
    EngineTest::SetUp();
  }
};

}  // namespace rw::test
