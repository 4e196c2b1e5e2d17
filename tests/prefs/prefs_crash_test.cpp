// A game killed while it saves: a writer of the store is killed at random points of its
// writes, a few hundred times. Every time the store opens as ours, passes SQLite's integrity
// check and holds, for every key, the value it had before or the one being written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/prefs/prefs.hpp"

namespace rw {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 4;
constexpr int kRuns = 300;

std::string key(int k) { return "bestScore" + std::to_string(k); }

// The child: sets every key to `value`, one commit each, and reports each commit on `done`.
[[noreturn]] void writeAll(const fs::path& file, int value, int done) {
  Prefs prefs(file);
  for (int k = 0; k < kKeys; ++k) {
    prefs.setInt(key(k), value);
    char one = 1;
    if (::write(done, &one, 1) != 1) _exit(3);
  }
  // Stays until killed, as a game would go on running.
  for (;;) ::pause();
}

std::string integrity(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  // Read-write, as the game opens it: a killed writer's journal is rolled back on first use.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return verdict;
}

TEST(PrefsCrash, AWriterKilledAtAnyPointLeavesTheOldOrTheNewValueOfEveryKey) {
  // A killed process leaves its writes in the page cache, so memory-backed files show the same
  // thing as a disk would, without the waits of a disk.
  fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  fs::path dir = base / ("rw-prefs-crash-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite";
  { Prefs(file).setInt(key(0), 0); }

  std::array<int, kKeys> stored{};  // what the store held before each run
  std::mt19937 rng(12345);
  int midWrite = 0;  // kills that left a transaction to roll back
  for (int run = 1; run <= kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      writeAll(file, run, pipe[1]);
    }
    ::close(pipe[1]);
    // The kill comes after a random number of reported commits, while the next may be under way.
    int reported = 0, wanted = static_cast<int>(rng() % (kKeys + 1));
    char one;
    while (reported < wanted && ::read(pipe[0], &one, 1) == 1) ++reported;
    volatile unsigned spin = rng() % 200000;
    while (spin > 0) spin = spin - 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe[0]);
    ASSERT_EQ(reported, wanted) << "the writer ended before it was killed";

    midWrite += fs::exists(file.string() + "-journal") && fs::file_size(file.string() + "-journal") > 0;
    ASSERT_EQ(integrity(file), "ok");
    Prefs prefs(file);
    ASSERT_TRUE(prefs.persistent());
    ASSERT_FALSE(prefs.movedAside()) << "a killed writer must not leave a store that reads as damaged";
    for (int k = 0; k < kKeys; ++k) {
      int now = prefs.getInt(key(k));
      if (k < reported) EXPECT_EQ(now, run) << key(k) << " was reported saved";
      else EXPECT_TRUE(now == stored[k] || now == run) << key(k) << " = " << now << ", before " << stored[k];
      stored[k] = now;
    }
  }
  std::printf("[ note ] %d of %d kills came in the middle of a write\n", midWrite, kRuns);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rw
