// The stars table: totals earn one star per threshold reached; a bad table leaves no stars and
// says what is wrong.
#include "game/state/star_rating.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/app/assets.hpp"

namespace rw::game {
namespace {

namespace fs = std::filesystem;

class StarTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("rw_stars_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "levels");
    log::clearCaptured();
  }
  void TearDown() override { fs::remove_all(root_); }
  StarTable loadText(const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(root_ / "levels" / "stars.json") << text;
    return StarTable::load(Assets(root_));
  }
  fs::path root_;
};

TEST_F(StarTableTest, ATotalEarnsAStarForEachThresholdItReaches) {
  // The text starts with a comment line, which the loader must accept. Level 7 repeats a
  // threshold: a total of 1 reaches both and earns two stars at once.
  StarTable table = loadText("// stars\n{ \"levels\": { \"0\": [100, 150, 200], \"7\": [1, 1, 5] } }");
  struct Case {
    int level, total, stars;
  } cases[] = {{0, 0, 0}, {0, 99, 0}, {0, 100, 1}, {0, 199, 2}, {0, 200, 3}, {0, 900, 3},
               {7, 1, 2}, {7, 5, 3}, {3, 500, 0} /* a level without thresholds */};
  for (const Case& c : cases) EXPECT_EQ(table.stars(c.level, c.total), c.stars) << c.level << " " << c.total;
  EXPECT_TRUE(log::problems().empty());
}

TEST_F(StarTableTest, ABadTableLeavesNoStarsAndSaysWhy) {
  struct Case {
    const char* text;
    const char* said;
  } cases[] = {
      {"{ \"levels\": ", "not valid JSON"},
      {"[1, 2, 3]", "expected"},
      {"{ \"levels\": { \"x\": [1, 2, 3] } }", "not a level number"},
      {"{ \"levels\": { \"0\": [1, 2] } }", "three thresholds"},
      {"{ \"levels\": { \"0\": [3, 2, 1] } }", "do not fall"},
      {"{ \"levels\": { \"0\": [0, 2, 3] } }", "start at 1"},
      {"{ \"levels\": { \"0\": [1, 2.5, 3] } }", "whole numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Problems pile up in the log, so it is emptied to make the last entry belong to this case.
    log::clearCaptured();
    StarTable table = loadText(c.text);
    // One bad entry is enough to leave level 0 without thresholds.
    EXPECT_EQ(table.thresholds(0), nullptr);
    ASSERT_FALSE(log::problems().empty());
    EXPECT_NE(log::problems().back().find(c.said), std::string::npos) << log::problems().back();
  }
  // A missing file also yields a table without thresholds. Only that is checked here, not a
  // message.
  fs::remove(root_ / "levels" / "stars.json");
  EXPECT_EQ(StarTable::load(Assets(root_)).thresholds(0), nullptr);
}

}  // namespace
}  // namespace rw::game
