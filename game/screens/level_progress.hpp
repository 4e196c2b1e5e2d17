#pragma once
// How far the player has got, shown where it is chosen and where it is earned. Nothing here is
// stored: both read the best scores and the stars table (game/state/star_rating.hpp).
//
// `LevelProgress` sits on a level tile of the level screen beside its `LevelSelection` (after
// it, so that the lock test has run). An open tile shows the level's best score and its stars,
// lit up to the rating; a locked tile shows neither. A tile that is open but whose scene has not
// been made yet must not look open: it shows the lock and "soon" instead of its number. Pressing
// a tile that cannot be played says why on the screen's hint line.
//
// `WinStars` sits on a level's win panel: when the panel is switched on by the win it lights the
// stars that the total just shown earns.
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rw {
class UIText;
}

namespace rw::game {

class GameController;
class LevelSelection;

class LevelProgress : public Behaviour {
 public:
  Ref<GameObject> _progress;     // the score and the stars, shown on an open tile
  Ref<UIText> _best;             // the best score ("" before the first win)
  std::vector<Ref<UIText>> _stars;
  Ref<GameObject> _soon;         // shown on an open tile whose level is not there yet
  Ref<UIText> _hint;             // the screen's hint line
  Color litColor = Color(1.0f, 0.82f, 0.4f, 1);
  Color dimColor = Color(1, 1, 1, 0.3f);

  void start() override;
  void onPointerDown() override;

 private:
  LevelSelection* tile();
  bool playable_ = false;
};

class WinStars : public Behaviour {
 public:
  Ref<GameController> keeper;    // the level's score keeper
  std::vector<Ref<UIText>> _stars;
  Color litColor = Color(1.0f, 0.72f, 0.0f, 1);
  Color dimColor = Color(0.11f, 0.21f, 0.34f, 0.25f);

  void onEnable() override;

  int earned() const { return earned_; }

 private:
  int earned_ = 0;
};

// Lights the first `earned` of `stars`.
void lightStars(const std::vector<Ref<UIText>>& stars, int earned, Color lit, Color dim);

void registerProgressTypes();

}  // namespace rw::game
