#pragma once
// Stars: how well a level was played, from its best score alone (nothing of it is stored).
//
// Each level authors three thresholds in content/levels/stars.json; a total earns one star for
// each threshold it reaches, so its recorded solution (which the tests replay) earns three. A
// level without thresholds earns none.
#include <array>
#include <map>
#include <string>

namespace rw {
class Assets;
}

namespace rw::game {

inline constexpr int kMaxStars = 3;

class StarTable {
 public:
  using Thresholds = std::array<int, kMaxStars>;

  // Reads content/levels/stars.json. A missing or malformed file logs an error and leaves the
  // table empty: the game goes on without stars.
  static StarTable load(const Assets& assets);

  void set(int level, Thresholds thresholds) { levels_[level] = thresholds; }
  const Thresholds* thresholds(int level) const;
  // 0 to 3: how many of the level's thresholds `total` reaches.
  int stars(int level, int total) const;

 private:
  std::map<int, Thresholds> levels_;
};

}  // namespace rw::game
