#pragma once
// The preferences store: a persistent key-value store of ints and strings on SQLite.
//
//   rw::Prefs prefs(rw::Prefs::defaultPath());
//   prefs.setInt("bestScore7", 1200);        // committed to disk at once
//   int best = prefs.getInt("bestScore7");   // missing key -> 0
//
// The store never takes the game down: a file that is not a store of ours is moved aside
// (kept) and a fresh store is used; a file that cannot be opened at all (locked by another
// instance for too long, no permission, a directory) leaves the game on an in-memory store for
// the run; a write that fails at run time (disk full, file removed) is logged once and the value
// stays readable for the rest of the run (and is saved by the next write that succeeds).
//
// Not thread-safe: use one Prefs from one thread (the main loop).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rw {

class Prefs {
 public:
  using Value = std::variant<int, std::string>;

  // Opens or creates the store at `file` (parent folders created). A file that is not a
  // readable store of ours (garbage bytes, a foreign SQLite db, a truncated file, a store of a
  // newer schema) is moved aside to "<file>.damaged-<YYYYmmdd-HHMMSS>" (kept, never deleted;
  // "-2", "-3", ... is added if that name exists), one error is logged, and a fresh store is used.
  explicit Prefs(std::filesystem::path file);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // An in-memory store (tests, --headless runs without --prefs). file() is empty.
  static std::unique_ptr<Prefs> inMemory();
  // $XDG_DATA_HOME/ropeworks/prefs.sqlite, else ~/.local/share/ropeworks/prefs.sqlite.
  static std::filesystem::path defaultPath();

  int getInt(std::string_view key) const;            // missing key (or a string under it) -> 0
  // As getInt, but nullopt when the store could not be read (another process held it locked
  // for too long, a disk error): a value compared before a write must come from here, since a
  // failed read is not a 0. The failure is logged.
  std::optional<int> readInt(std::string_view key) const;
  std::string getString(std::string_view key) const;  // missing key (or an int under it) -> ""
  void setInt(std::string_view key, int value);       // every write commits at once
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  // Every key with its value, for the --dump JSON.
  std::map<std::string, Value> all() const;

  const std::filesystem::path& file() const { return file_; }
  // True when the store lives on disk (false for inMemory() and for the in-memory fallback
  // used when the file could not be opened).
  bool persistent() const { return persistent_; }
  // Where a damaged file was moved to by the constructor, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

 private:
  struct InMemoryTag {};
  explicit Prefs(InMemoryTag);

  enum class OpenResult { Ok, Damaged, Unavailable };
  OpenResult openFile(std::string& reason);
  bool openMemory();
  bool prepareStatements(std::string& reason);
  void closeDb();
  // nullopt for a missing key, and for a failed read (then `*failed` is set, if given).
  std::optional<Value> read(std::string_view key, bool* failed = nullptr) const;
  void write(std::string_view key, std::optional<Value> value);  // nullopt: delete
  bool flush(std::string& reason);

  std::filesystem::path file_;
  bool persistent_ = false;
  std::optional<std::filesystem::path> movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  // Writes that could not be saved yet (nullopt: a delete). Reads see them first; every later
  // write tries to save them again.
  std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
  bool failing_ = false;       // the last write failed (an error was logged for it)
  long long failedWrites_ = 0;  // writes that failed since the last success
};

}  // namespace rw
