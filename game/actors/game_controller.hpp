#pragma once
// The level's score keeper (one per level scene) and the process-wide counters it shares with
// the fuel pickups.
//
// Before the first frame the fuel and score labels show "0", `scoreCollect` becomes 100 and
// `collect` 0. Every frame:
//   1. a negative `scoreCollect` sets the timer `timelimt` to 100;
//   2. the timer loses the frame time (it may go below 0, which lowers the score);
//   3. the fuel label shows `collect`;
//   4. the running score `scoreCount` = scoreCollect + the timer's whole seconds (truncated
//      toward zero) is shown;
//   5. while that score is 0 the frame time is given back, so time alone never takes the score
//      below 0;
//   6. UpdateScore().
// Float-to-int conversions truncate toward zero, as `int(...)` does.
#include <cstdint>
#include <optional>

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {
class UIText;
}

namespace rw::game {

class GameController : public Behaviour {
 public:
  static constexpr int kStartPoints = 100;
  static constexpr float kWinFrames = 30;

  // Points and fuel of the current level. They outlive the scene; the next level's score
  // keeper sets them back when it starts.
  static inline int32_t scoreCollect = 0;
  static inline int32_t collect = 0;
  // Set when the player enters a deadly zone: that attempt is over, and no fuel it still
  // collects while the fade runs can win it. The next attempt's score keeper clears it.
  static inline bool attemptOver = false;

  static void AddScore(int score) { scoreCollect += score; }
  static void AddFuel(int fuel) { collect += fuel; }
  static void Reset() { scoreCollect = 0; collect = 0; attemptOver = false; }

  Ref<UIText> _fuelCollect;
  Ref<UIText> _scoreCollect;
  TemplateRef sound;            // the win sound object
  float timelimt = 0;           // seconds left on the level's timer
  Ref<GameObject> nxtLevel;     // the next-level control, switched on by the win
  float timecount = kWinFrames; // frames still to wait once the goal is met
  int collectFuel = 0;          // the level's fuel goal
  Ref<UIText> _totalScore;
  int scoreCount = 0;           // the running score last shown

  // The total of the win, once shown (the win panel rates it); nullopt before the win.
  std::optional<int> wonTotal() const { return wonTotal_; }

  void start() override;
  void update() override;

  // The win check, run at the end of every frame step. Does nothing once the attempt is over
  // (`attemptOver`), and until `collect` equals
  // `collectFuel`; then counts `timecount` down by one per frame, and in the frame it reaches
  // 0 (the 30th frame with the goal met, whatever the frame rate) takes this frame's time back
  // off the timer, shows the total (scoreCollect + whole seconds left), stores it under
  // "bestScore" + the current level number unless the stored value is higher, switches
  // `nxtLevel` on and spawns the win sound while sound is on. A count that moves off the goal
  // stops the countdown; once past 0 it never passes again.
  void UpdateScore();

 private:
  std::optional<int> wonTotal_;
};

}  // namespace rw::game
