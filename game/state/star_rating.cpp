/*
 * Loads the star thresholds from JSON and counts how many of them a total reaches. load() finds
 * and parses the file, read() checks and fills the table level by level, and stars() looks the
 * level up later. Any problem in the file discards the whole table.
 */
#include "game/state/star_rating.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/app/assets.hpp"

namespace rw::game {

namespace {

constexpr const char* kFile = "levels/stars.json";

// {"levels": {"0": [one, two, three], ...}}: rising totals, one list per level number.
std::string read(const nlohmann::json& doc, StarTable& table) {
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_object()) return "expected {\"levels\": {...}}";
  for (const auto& [key, value] : doc["levels"].items()) {
    int level = -1;
    try {
      // stoi stops at the first character that is no digit: "12a" gives 12 with used at 2, not 3,
      // and is refused.
      size_t used = 0;
      level = std::stoi(key, &used);
      if (used != key.size()) level = -1;
    } catch (const std::exception&) {
    }
    if (level < 0) return "level '" + key + "': not a level number";
    if (!value.is_array() || value.size() != kMaxStars) return "level " + key + ": expected three thresholds";
    StarTable::Thresholds t{};
    for (int i = 0; i < kMaxStars; ++i) {
      if (!value[i].is_number_integer()) return "level " + key + ": thresholds are whole numbers";
      t[i] = value[i].get<int>();
      // Equal neighbours pass, so 5, 5, 9 is accepted, while 0, 5, 9 and 5, 4, 9 are not.
      if (t[i] < (i == 0 ? 1 : t[i - 1])) return "level " + key + ": thresholds start at 1 or more and do not fall";
    }
    table.set(level, t);
  }
  return "";
}

}  // namespace

StarTable StarTable::load(const Assets& assets) {
  StarTable table;
  auto file = assets.resolve(kFile);
  if (!file) {
    log::error(std::string("no content/") + kFile + ": levels show no stars");
    return table;
  }
  std::ifstream in(*file);
  // The two flags turn parse exceptions off, so bad JSON comes back as a discarded value, and
  // allow comments in the file.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
  std::string problem = doc.is_discarded() ? "not valid JSON" : read(doc, table);
  if (!problem.empty()) {
    log::error(std::string("content/") + kFile + ": " + problem + "; levels show no stars");
    // A fresh table, because read() may have stored some levels before it met the bad one.
    return StarTable();
  }
  return table;
}

const StarTable::Thresholds* StarTable::thresholds(int level) const {
  auto it = levels_.find(level);
  return it == levels_.end() ? nullptr : &it->second;
}

int StarTable::stars(int level, int total) const {
  const Thresholds* t = thresholds(level);
  if (!t) return 0;
  int earned = 0;
  // A total of 25 against 10, 20, 30 adds 1, 1 and 0, which gives two stars.
  for (int threshold : *t) earned += total >= threshold;
  return earned;
}

}  // namespace rw::game
