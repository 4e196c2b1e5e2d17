/*
 * Shows progress on the level tiles and lights the stars earned by a win. LevelProgress reads the
 * LevelSelection on its own object at start and sorts the tile into playable, open without a
 * scene, or locked; onPointerDown() later uses that result to choose a hint. WinStars takes its
 * total from a GameController instead. Both turn a score into a star count with StarTable and pass
 * it to lightStars().
 */
#include "game/screens/level_progress.hpp"

#include <string>

#include "game/actors/game_controller.hpp"
#include "game/screens/level_selection.hpp"
#include "game/state/game_state.hpp"
#include "game/state/progress.hpp"
#include "game/state/star_rating.hpp"
#include "platform/loop/engine.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/ui/field_codecs.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw::game {

// Lights the first `earned` stars and dims the rest: with 2 earned of 3, indexes 0 and 1 are lit.
// An empty entry is skipped but still takes up its place, and a count above the list size lights
// them all.
void lightStars(const std::vector<Ref<UIText>>& stars, int earned, Color lit, Color dim) {
  for (size_t i = 0; i < stars.size(); ++i)
    if (UIText* star = stars[i].get()) star->color = static_cast<int>(i) < earned ? lit : dim;
}

LevelSelection* LevelProgress::tile() { return gameObject().getComponent<LevelSelection>(); }

void LevelProgress::start() {
  LevelSelection* level = tile();
  if (!level) return;
  const bool made = engine().scenes().exists(level->loadLevel);
  // Worked out once, so LevelSelection must have settled `isUnlocked` before this runs; a later
  // unlock does not change the tile.
  playable_ = level->isUnlocked && made;
  if (level->isUnlocked && !made) {
    // Open by the stored progress, but there is nothing to play yet.
    if (GameObject* number = level->_number.get()) number->setActive(false);
    if (GameObject* lock = level->_locaked.get()) lock->setActive(true);
  }
  // This object and the progress one are set either way, so how the scene left them does not
  // matter.
  if (GameObject* soon = _soon.get()) soon->setActive(level->isUnlocked && !made);
  if (GameObject* progress = _progress.get()) progress->setActive(playable_);
  if (!playable_) return;
  const int best = bestScore(engine().prefs(), level->levelNumber);
  // A best score of 0 leaves the label blank instead of showing "0".
  if (UIText* label = _best.get()) label->setText(best > 0 ? std::to_string(best) : "");
  StarTable table = StarTable::load(engine().assets());
  lightStars(_stars, table.stars(level->levelNumber, best), litColor, dimColor);
}

void LevelProgress::onPointerDown() {
  LevelSelection* level = tile();
  UIText* hint = _hint.get();
  if (!level || !hint || playable_) return;
  // Tiles show numbers from 1.
  const std::string shown = std::to_string(level->levelNumber + 1);
  // levelNumber counts from 0, so it equals the number shown on the tile before: levelNumber 4
  // reads "Level 5 opens when you win level 4".
  if (!level->isUnlocked)
    hint->setText("Level " + shown + " opens when you win level " + std::to_string(level->levelNumber));
  else
    hint->setText("Level " + shown + " is still being built: come back soon!");
}

// Runs at each enabling, so the keeper must already have its won total by then. Without a keeper
// or a total, the count is 0 and all the stars are dimmed.
void WinStars::onEnable() {
  GameController* score = keeper.get();
  std::optional<int> total = score ? score->wonTotal() : std::nullopt;
  earned_ = total ? StarTable::load(engine().assets()).stars(Locklevel::levelNumber, *total) : 0;
  lightStars(_stars, earned_, litColor, dimColor);
}

void registerProgressTypes() {
  TypeRegistry& registry = TypeRegistry::instance();
  registry.add<LevelProgress>("LevelProgress")
      .field("_progress", &LevelProgress::_progress)
      .field("_best", &LevelProgress::_best)
      .field("_stars", &LevelProgress::_stars)
      .field("_soon", &LevelProgress::_soon)
      .field("_hint", &LevelProgress::_hint)
      .field("litColor", &LevelProgress::litColor)
      .field("dimColor", &LevelProgress::dimColor);
  registry.add<WinStars>("WinStars")
      .field("keeper", &WinStars::keeper)
      .field("_stars", &WinStars::_stars)
      .field("litColor", &WinStars::litColor)
      .field("dimColor", &WinStars::dimColor);
}

}  // namespace rw::game
