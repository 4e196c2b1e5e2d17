/*
 * Exercises the SQLite-backed Prefs store against real files in a private temporary folder. Many
 * tests write through one Prefs instance and read back through another on the same path, so what
 * they check has reached the disk. Trouble is staged from outside, with raw bytes, direct SQLite
 * statements, a held exclusive lock or a deleted file, and judged by persistent(), movedAside()
 * and the number of captured error lines. That captured log outlives a single test, so it is
 * cleared in SetUp and again just before a staged damaged store is opened.
 */
#include "platform/prefs/prefs.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <random>
#include <set>

#include "game/state/game_state.hpp"
#include "game/state/progress.hpp"
#include "platform/core/log.hpp"

namespace fs = std::filesystem;
using rw::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  // Only the paths are chosen here. The "nested" folder does not exist yet, so the store or a
  // helper has to create it.
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("rw-prefs-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    file_ = dir_ / "nested" / "prefs.sqlite";
    rw::log::clearCaptured();
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights come back first, because a folder without write permission cannot be emptied.
    // The error_code overloads keep cleanup from throwing when the folder was never made.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  // Files in the store's folder whose names start with "prefs.sqlite.damaged-".
  std::vector<fs::path> damagedCopies() const {
    std::vector<fs::path> out;
    // Throws if the folder is missing, so call this only after a store or helper has created it.
    // Rollback journals lying beside a copy are skipped, so that one damaged store counts once.
    for (auto& e : fs::directory_iterator(file_.parent_path()))
      if (e.path().filename().string().starts_with("prefs.sqlite.damaged-") &&
          !e.path().filename().string().ends_with("-journal"))
        out.push_back(e.path());
    // Directory iteration has no defined order; sorting makes the indexes repeatable.
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void writeAll(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test carries
  // on.
  static void sql(const fs::path& p, const char* statements) {
    fs::create_directories(p.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, statements, nullptr, nullptr, &err);
    // The text is copied before SQLite's buffer is freed, and the handle is closed before the
    // final check, so a failing statement leaks neither.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }
  // Counts error lines captured since the last clearCaptured(), so a test can tell "logged once"
  // from "logged per call".
  static size_t errorCount() {
    size_t n = 0;
    for (auto& p : rw::log::problems()) n += p.starts_with("error: ");
    return n;
  }

  fs::path dir_, file_;
};

TEST_F(PrefsTest, RoundTripAcrossInstances) {
  {
    Prefs prefs(file_);  // creates the nested folder
    EXPECT_TRUE(prefs.persistent());
    EXPECT_EQ(prefs.file(), file_);
    prefs.setInt("bestScore7", 1200);
    prefs.setInt("min", INT_MIN);
    prefs.setInt("max", INT_MAX);
    prefs.setString("name", "Ada");
    prefs.setString("empty", "");
    // Every write is committed at once: a second instance sees it while the first is open.
    Prefs other(file_);
    EXPECT_EQ(other.getInt("bestScore7"), 1200);
    EXPECT_EQ(other.getString("name"), "Ada");
  }
  Prefs prefs(file_);
  EXPECT_EQ(prefs.getInt("bestScore7"), 1200);
  EXPECT_EQ(prefs.getInt("min"), INT_MIN);
  EXPECT_EQ(prefs.getInt("max"), INT_MAX);
  EXPECT_EQ(prefs.getString("name"), "Ada");
  // getString gives "" for a missing key too, so only hasKey shows that the empty string was
  // really stored.
  EXPECT_TRUE(prefs.hasKey("empty"));
  EXPECT_EQ(prefs.getString("empty"), "");
  using V = Prefs::Value;
  std::map<std::string, V> expected{{"bestScore7", V(1200)}, {"empty", V(std::string())}, {"max", V(INT_MAX)},
                                    {"min", V(INT_MIN)},     {"name", V(std::string("Ada"))}};
  EXPECT_EQ(prefs.all(), expected);
  prefs.deleteKey("name");
  // Deleting an absent key must pass quietly; the error count below would show it otherwise.
  prefs.deleteKey("never-there");
  EXPECT_FALSE(Prefs(file_).hasKey("name"));
  EXPECT_EQ(errorCount(), 0u);
  EXPECT_FALSE(prefs.movedAside());
}

TEST_F(PrefsTest, MissingKeysAndKindReplacement) {
  Prefs prefs(file_);
  EXPECT_EQ(prefs.getInt("nope"), 0);
  EXPECT_EQ(prefs.getString("nope"), "");
  EXPECT_FALSE(prefs.hasKey("nope"));

  prefs.setString("k", "text");
  EXPECT_EQ(prefs.getInt("k"), 0);  // a string read as an int
  prefs.setInt("k", 5);             // an int replaces the string
  EXPECT_EQ(prefs.getInt("k"), 5);
  EXPECT_EQ(prefs.getString("k"), "");
  prefs.setString("k", "again");  // and the other way round
  Prefs reopened(file_);
  EXPECT_EQ(reopened.getString("k"), "again");
  EXPECT_EQ(reopened.getInt("k"), 0);
  // One entry, not two: writing the other kind replaces the key's value instead of adding a second
  // one beside it.
  EXPECT_EQ(reopened.all().size(), 1u);
}

TEST_F(PrefsTest, OddKeysAndValuesAreStoredSafely) {
  // The explicit length 10 keeps the zero byte and what follows it (3 + 1 + 6). With plain "nul"
  // also in the list, a store that cut keys at the zero byte would merge the two and fail the size
  // check.
  const std::string keys[] = {"bestScore7",
                              "it's \"quoted\"",
                              "'); DROP TABLE prefs; --",
                              "клавиша/ключ",
                              "🎮 level 3",
                              "",
                              std::string("nul\0inside", 10),
                              std::string("nul"),
                              std::string(300, 'k')};
  {
    Prefs prefs(file_);
    int i = 0;
    // The running number makes each value unique, so mixed-up keys are noticed, and the zero byte
    // before the final x shows whether values are cut. The first value is "bestScore7|0", a zero
    // byte, then "x".
    for (auto& k : keys) prefs.setString(k, k + "|" + std::to_string(i++) + std::string("\0x", 2));
  }
  Prefs prefs(file_);
  int i = 0;
  for (auto& k : keys) EXPECT_EQ(prefs.getString(k), k + "|" + std::to_string(i++) + std::string("\0x", 2)) << k;
  EXPECT_EQ(prefs.all().size(), std::size(keys));
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreUsed) {
  const auto foreignDb = [](const fs::path& p) {
    sql(p, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, 'x');");
  };
  const auto ourLayoutWrongTable = [](const fs::path& p) {
    sql(p, "PRAGMA application_id = 1381453894; PRAGMA user_version = 1; CREATE TABLE prefs(k TEXT);");
  };
  const auto truncated = [](const fs::path& p) {
    {
      Prefs prefs(p);
      // 400 values of 200 bytes make at least 80,000 bytes, far more than one 4096-byte page, so
      // halving the file loses stored pages. The inner scope closes the store before it is cut.
      for (int i = 0; i < 400; ++i) prefs.setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    fs::resize_file(p, fs::file_size(p) / 2);
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"garbage bytes", [](const fs::path& p) { writeAll(p, "this is not a database, just some bytes\n\x01\x02"); }},
      {"a single byte", [](const fs::path& p) { writeAll(p, "x"); }},
      {"garbage the size of a page", [](const fs::path& p) { writeAll(p, std::string(4096, '\x7f')); }},
      {"SQLite header then garbage",
       [](const fs::path& p) { writeAll(p, std::string("SQLite format 3\0", 16) + std::string(2000, '\xff')); }},
      {"foreign SQLite database", foreignDb},
      {"our id, wrong table layout", ourLayoutWrongTable},
      {"truncated store", truncated},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // Clears the previous case's store and copies, or the count of exactly one copy below would
    // fail from the second case on.
    fs::remove_all(dir_, ec);
    c.make(file_);
    const std::string original = readAll(file_);
    // Making a case may itself open a Prefs, so the log is cleared to count only what opening the
    // damaged file reports.
    rw::log::clearCaptured();
    {
      Prefs prefs(file_);
      EXPECT_EQ(errorCount(), 1u);
      EXPECT_TRUE(prefs.persistent());
      ASSERT_TRUE(prefs.movedAside());
      EXPECT_TRUE(prefs.all().empty());
      prefs.setInt("fresh", 1);
    }
    auto copies = damagedCopies();
    // Must be an ASSERT, since copies[0] is read next.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readAll(copies[0]), original);  // kept byte for byte
    Prefs reopened(file_);                    // the fresh store is a good one
    EXPECT_EQ(reopened.getInt("fresh"), 1);
    EXPECT_FALSE(reopened.movedAside());
    EXPECT_EQ(errorCount(), 1u);
  }
}

TEST_F(PrefsTest, TwoDamagedCopiesBothKept) {
  writeAll(file_, "first garbage");
  { Prefs prefs(file_); }
  // Overwrites the fresh store that the first open left at this path, so the second open finds
  // damage again.
  writeAll(file_, "second garbage");
  { Prefs prefs(file_); }  // usually within the same second: gets a "-2" name
  auto copies = damagedCopies();
  ASSERT_EQ(copies.size(), 2u);
  // Compared as a set, so the test does not depend on which copy's name sorts first.
  std::set<std::string> contents{readAll(copies[0]), readAll(copies[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first garbage", "second garbage"}));
}

// SQLite takes a zero-length file for a new, empty database, so this is not damage: nothing is
// moved and nothing is logged.
TEST_F(PrefsTest, EmptyFileBecomesAStore) {
  writeAll(file_, "");
  Prefs prefs(file_);
  EXPECT_FALSE(prefs.movedAside());
  prefs.setInt("a", 1);
  EXPECT_EQ(Prefs(file_).getInt("a"), 1);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(PrefsTest, LockedStoreIsNotTreatedAsDamaged) {
  { Prefs(file_).setInt("a", 7); }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file_.string().c_str(), &holder), SQLITE_OK);
  // From here until the COMMIT, the second connection's lock keeps the store from using the file.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    Prefs prefs(file_);  // waits for the lock, then gives up: in memory for this run
    EXPECT_FALSE(prefs.persistent());
    EXPECT_FALSE(prefs.movedAside());
    prefs.setInt("b", 2);
    EXPECT_EQ(prefs.getInt("b"), 2);
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_TRUE(damagedCopies().empty());
  EXPECT_EQ(Prefs(file_).getInt("a"), 7);
}

// Another process holds the store while a level is won: the best score and the open level
// are compared with values that could not be read, so nothing may be written from them.
TEST_F(PrefsTest, AReadThatFailsNeverCountsAsZeroForAWrite) {
  {
    Prefs prefs(file_);
    prefs.setInt("bestScore0", 500);
    prefs.setInt("Level", 5);
  }
  {
    // Opened before the lock is taken, so this instance is tied to the file and its later reads
    // fail, unlike the previous test, where opening itself fails.
    Prefs prefs(file_);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.string().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(prefs.readInt("bestScore0"), std::nullopt);
    // 254 is below the stored 500. Had the failed read counted as 0, it would have passed for a
    // new best.
    rw::game::recordBestScore(prefs, 0, 254);
    rw::game::Locklevel::levelNumber = 0;
    // With level number 0 and 5 stored, treating the unread value as 0 could put a lower level in
    // its place.
    rw::game::unlockNextLevel(prefs);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(prefs.readInt("bestScore0"), 500);
    EXPECT_EQ(prefs.readInt("missing"), 0) << "a key that is not there reads as 0";
    rw::game::recordBestScore(prefs, 0, 600);
  }
  // levelNumber is global state that outlives the test, so it is put back to 0.
  rw::game::Locklevel::levelNumber = 0;
  Prefs again(file_);
  EXPECT_EQ(again.getInt("bestScore0"), 600) << "a read that works lets the better score in";
  EXPECT_EQ(again.getInt("Level"), 5);
}

TEST_F(PrefsTest, FailedWritesAreLoggedOnceAndKeptForTheRun) {
  Prefs prefs(file_);
  prefs.setInt("before", 1);
  fs::remove(file_);  // removed under a running game
  prefs.setInt("after", 2);
  prefs.setString("after2", "x");
  prefs.deleteKey("before");
  // Three changes after the removal, one error line.
  EXPECT_EQ(errorCount(), 1u);
  EXPECT_EQ(prefs.getInt("after"), 2);
  EXPECT_EQ(prefs.getString("after2"), "x");
  EXPECT_FALSE(prefs.hasKey("before"));
  // "after" and "after2" remain: the delete took effect in memory too.
  EXPECT_EQ(prefs.all().size(), 2u);
}

TEST_F(PrefsTest, InMemoryAndDefaultPath) {
  auto prefs = Prefs::inMemory();
  EXPECT_FALSE(prefs->persistent());
  EXPECT_TRUE(prefs->file().empty());
  prefs->setString("s", "v");
  EXPECT_EQ(prefs->getString("s"), "v");

  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards "old" only tells
  // whether the variable was set.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(Prefs::defaultPath(), fs::path("/xdg/data/ropeworks/prefs.sqlite"));
  // A relative path is passed over in favour of the folder under .local/share. The checks are
  // EXPECTs, so a failure still reaches the lines that restore the variable.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(Prefs::defaultPath().filename(), "prefs.sqlite");
  EXPECT_NE(Prefs::defaultPath().string().find(".local/share/ropeworks"), std::string::npos);
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
