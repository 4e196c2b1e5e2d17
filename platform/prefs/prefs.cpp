#include "platform/prefs/prefs.hpp"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include "platform/core/log.hpp"

namespace fs = std::filesystem;

namespace rw {
namespace {

// Marks a database as a Ropeworks preferences store ('RWPF'), so a foreign one is recognised.
constexpr int kApplicationId = 0x52575046;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;      // another instance writing: wait this long, then give up
constexpr size_t kMaxBytes = 1u << 20;   // longest key or string value that is stored
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"  // 0: int in ivalue, 1: string in svalue
    "  ivalue INTEGER,"
    "  svalue TEXT);"
    "PRAGMA application_id = 1381453894;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "COMMIT;";
static_assert(kApplicationId == 1381453894 && kSchemaVersion == 1, "keep kCreateSchema in step");

// A key or path as it appears in a log line: quoted, cut short.
std::string shown(std::string_view text) {
  constexpr size_t kShown = 60;
  std::string out = "'";
  out += text.substr(0, kShown);
  if (text.size() > kShown) out += "...";
  return out + "'";
}

std::string shown(const fs::path& p) { return "'" + p.string() + "'"; }

bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a statement when it goes out of scope, so no statement is left holding a read lock.
struct StmtUse {
  sqlite3_stmt* s;
  ~StmtUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  // Keys and values are outside input: always bound, never spliced into SQL.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int col) {
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  int n = sqlite3_column_bytes(s, col);
  return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

std::optional<Prefs::Value> rowValue(sqlite3_stmt* s, int kindCol) {
  switch (sqlite3_column_int(s, kindCol)) {
    case kKindInt: {
      long long v = sqlite3_column_int64(s, kindCol + 1);
      if (v < INT_MIN) v = INT_MIN;  // only an edited file holds these
      if (v > INT_MAX) v = INT_MAX;
      return Prefs::Value(static_cast<int>(v));
    }
    case kKindString: return Prefs::Value(columnText(s, kindCol + 2));
    default: return std::nullopt;  // not a kind we know: read as missing
  }
}

// One integer from a one-row query (PRAGMA application_id and the like).
int queryInt(sqlite3* db, const char* sql, long long& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      out = sqlite3_column_int64(s, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
#ifdef _WIN32
  localtime_s(&t, &now);
#else
  localtime_r(&now, &t);
#endif
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &t);
  return buf;
}

// Gives `from` the name `to` unless `to` exists (then false, `ec` clear, nothing changed).
// On any other failure returns false with `ec` set.
bool moveNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
  // A hard link fails if the name is taken, so two instances cannot overwrite each other's
  // damaged copy; where hard links are not supported, fall back to a checked rename.
  ec.clear();
  fs::create_hard_link(from, to, ec);
  if (!ec) {
    if (fs::remove(from, ec)) return true;
    std::error_code undo;
    fs::remove(to, undo);  // the file stays where it was
    if (!ec) ec = std::make_error_code(std::errc::io_error);
    return false;
  }
  const bool taken = ec == std::errc::file_exists || fs::exists(fs::symlink_status(to, ec));
  ec.clear();
  if (taken) return false;
  fs::rename(from, to, ec);
  return !ec;
}

// Moves a damaged store (and any journal next to it, which must not be replayed into the fresh
// store) to "<file>.damaged-<time>[-N]". Returns the new name.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".damaged-" + timestamp();
  for (int n = 1; n < 1000; ++n) {
    fs::path to = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    std::error_code ec;
    if (!moveNoReplace(file, to, ec)) {
      if (ec) {
        error = ec.message();
        return std::nullopt;
      }
      continue;  // name taken: next counter
    }
    for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
      fs::path from = file.string() + sidecar;
      std::error_code sec;
      if (!fs::exists(fs::symlink_status(from, sec))) continue;
      fs::rename(from, to.string() + sidecar, sec);
      if (sec) fs::remove(from, sec);  // a stale journal would corrupt the fresh store
      if (sec) log::warn("prefs: could not move " + shown(from) + " aside: " + sec.message());
    }
    return to;
  }
  error = "too many damaged copies named " + shown(fs::path(base));
  return std::nullopt;
}

}  // namespace

Prefs::Prefs(fs::path file) : file_(std::move(file)) {
  const auto fallBack = [&](const std::string& why) {
    log::error("prefs: " + why + "; using an in-memory store for this run (changes will not be saved)");
    openMemory();
  };

  std::error_code ec;
  if (fs::path parent = file_.parent_path(); !parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      fallBack("cannot create the folder " + shown(parent) + ": " + ec.message());
      return;
    }
  }

  std::string reason;
  OpenResult result = openFile(reason);
  if (result == OpenResult::Unavailable) {
    fallBack("cannot open " + shown(file_) + " (" + reason + ")");
    return;
  }
  if (result == OpenResult::Ok) {
    persistent_ = true;
    return;
  }

  // Damaged: keep the file under another name and start fresh.
  closeDb();
  const std::string what = shown(file_) + " is not a readable preferences store (" + reason + ")";
  std::string moveError;
  movedAside_ = moveAside(file_, moveError);
  if (!movedAside_) {
    fallBack(what + " and could not be moved aside: " + moveError);
    return;
  }
  std::string again;
  if (openFile(again) != OpenResult::Ok) {
    closeDb();
    fallBack(what + "; moved it to " + shown(*movedAside_) + " but could not create a fresh store (" + again +
             ")");
    return;
  }
  persistent_ = true;
  log::error("prefs: " + what + "; moved it to " + shown(*movedAside_) + " and started a fresh store");
}

Prefs::Prefs(InMemoryTag) {
  if (!openMemory()) log::error("prefs: cannot create an in-memory store; preferences are not kept");
}

std::unique_ptr<Prefs> Prefs::inMemory() { return std::unique_ptr<Prefs>(new Prefs(InMemoryTag{})); }

Prefs::~Prefs() {
  if (!unsaved_.empty() && db_) {
    std::string reason;
    if (!flush(reason))
      log::error("prefs: " + std::to_string(unsaved_.size()) + " change(s) could not be saved to " + shown(file_) +
                 " (" + reason + ")");
  }
  closeDb();
}

fs::path Prefs::defaultPath() {
  const fs::path rel = fs::path("ropeworks") / "prefs.sqlite";
  // XDG: a relative XDG_DATA_HOME is invalid and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / rel;
  fs::path home;
  if (const char* h = std::getenv("HOME"); h && *h) home = h;
#ifdef _WIN32
  else if (const char* up = std::getenv("USERPROFILE"); up && *up) home = up;
#else
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) home = pw->pw_dir;
#endif
  return home / ".local" / "share" / rel;  // no home at all: relative to the working folder
}

Prefs::OpenResult Prefs::openFile(std::string& reason) {
  std::error_code ec;
  fs::path path = fs::absolute(file_, ec);  // also keeps a file named ":memory:" a file
  if (ec) path = file_;
  // SQLite takes a 1-byte file for an empty database and would write over it; no real store is
  // smaller than one 512-byte page, while an empty file is simply a new store.
  if (auto size = fs::file_size(path, ec); !ec && size > 0 && size < 512) {
    reason = "only " + std::to_string(size) + " byte(s) long";
    return OpenResult::Damaged;
  }
  int rc = sqlite3_open_v2(path.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const auto fail = [&](int code, std::string why) {
    reason = std::move(why);
    closeDb();
    return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // The whole file must read back (catches garbage and truncated files).
  {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    std::string verdict = rc == SQLITE_ROW ? columnText(s, 0) : std::string();
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db_));
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + verdict.substr(0, 200));
  }

  long long appId = 0, version = 0, objects = 0;
  if ((rc = queryInt(db_, "PRAGMA application_id", appId)) != SQLITE_OK ||
      (rc = queryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
      (rc = queryInt(db_, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
    return fail(rc, sqlite3_errmsg(db_));

  if (appId == 0 && version == 0 && objects == 0) {
    // A new (empty) file: make it ours.
    char* err = nullptr;
    rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, &err);
    std::string message = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(rc, "cannot create the store: " + message);
    }
  } else if (appId != kApplicationId) {
    return fail(SQLITE_NOTADB, "a different SQLite database: application_id " + std::to_string(appId) + ", " +
                                   std::to_string(objects) + " schema object(s)");
  } else if (version > kSchemaVersion) {
    // Ours, from a newer build: not damaged, so leave it untouched for that build.
    return fail(SQLITE_CANTOPEN, "written by a newer version of the game (schema " + std::to_string(version) +
                                     ", this build reads " + std::to_string(kSchemaVersion) + ")");
  } else if (version < kSchemaVersion) {
    return fail(SQLITE_CORRUPT, "unknown schema version " + std::to_string(version));
  }

  std::string why;
  if (!prepareStatements(why)) {
    rc = sqlite3_extended_errcode(db_);
    int primary = rc & 0xff;
    bool transient = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR ||
                     primary == SQLITE_NOMEM || primary == SQLITE_CANTOPEN;
    return fail(transient ? rc : SQLITE_CORRUPT, "wrong table layout: " + why);
  }
  return OpenResult::Ok;
}

bool Prefs::openMemory() {
  closeDb();
  persistent_ = false;
  std::string why;
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !prepareStatements(why)) {
    closeDb();
    return false;
  }
  return true;
}

bool Prefs::prepareStatements(std::string& reason) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&select_, "SELECT kind, ivalue, svalue FROM prefs WHERE key = ?1"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES (?1, ?2, ?3, ?4)"},
      {&remove_, "DELETE FROM prefs WHERE key = ?1"},
      {&selectAll_, "SELECT key, kind, ivalue, svalue FROM prefs"},
  };
  for (auto& [stmt, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void Prefs::closeDb() {
  for (sqlite3_stmt** s : {&select_, &upsert_, &remove_, &selectAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::optional<Prefs::Value> Prefs::read(std::string_view key, bool* failed) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  if (!db_) return std::nullopt;
  StmtUse use{select_};
  bindText(select_, 1, key);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) return rowValue(select_, 0);
  if (rc != SQLITE_DONE) {
    log::warn("prefs: cannot read " + shown(key) + ": " + sqlite3_errmsg(db_));
    if (failed) *failed = true;
  }
  return std::nullopt;
}

std::optional<int> Prefs::readInt(std::string_view key) const {
  bool failed = false;
  auto v = read(key, &failed);
  if (failed) return std::nullopt;
  const int* i = v ? std::get_if<int>(&*v) : nullptr;
  return i ? *i : 0;
}

int Prefs::getInt(std::string_view key) const {
  auto v = read(key);
  const int* i = v ? std::get_if<int>(&*v) : nullptr;
  return i ? *i : 0;
}

std::string Prefs::getString(std::string_view key) const {
  auto v = read(key);
  std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? std::move(*s) : std::string();
}

bool Prefs::hasKey(std::string_view key) const { return read(key).has_value(); }

std::map<std::string, Prefs::Value> Prefs::all() const {
  std::map<std::string, Value> out;
  if (db_) {
    StmtUse use{selectAll_};
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW)
      if (auto v = rowValue(selectAll_, 1)) out.insert_or_assign(columnText(selectAll_, 0), std::move(*v));
    if (rc != SQLITE_DONE) log::warn(std::string("prefs: cannot read all keys: ") + sqlite3_errmsg(db_));
  }
  for (auto& [key, value] : unsaved_) {
    if (value) out.insert_or_assign(key, *value);
    else out.erase(key);
  }
  return out;
}

void Prefs::setInt(std::string_view key, int value) { write(key, Value(value)); }

void Prefs::setString(std::string_view key, std::string_view value) {
  if (value.size() > kMaxBytes) {
    log::error("prefs: not saving " + shown(key) + ": the value is " + std::to_string(value.size()) +
               " bytes (at most " + std::to_string(kMaxBytes) + ")");
    return;
  }
  write(key, Value(std::string(value)));
}

void Prefs::deleteKey(std::string_view key) { write(key, std::nullopt); }

void Prefs::write(std::string_view key, std::optional<Value> value) {
  if (key.size() > kMaxBytes) {
    log::error("prefs: not saving a key of " + std::to_string(key.size()) + " bytes (at most " +
               std::to_string(kMaxBytes) + ")");
    return;
  }
  if (auto it = unsaved_.find(key); it != unsaved_.end()) it->second = std::move(value);
  else unsaved_.emplace(std::string(key), std::move(value));

  std::string reason;
  if (flush(reason)) {
    if (failing_)
      log::info("prefs: saving to " + shown(file_) + " works again (" + std::to_string(failedWrites_) +
                " write(s) had failed; all are saved now)");
    failing_ = false;
    failedWrites_ = 0;
    return;
  }
  ++failedWrites_;
  if (!failing_)  // once per run of failures, not once per write
    log::error("prefs: cannot save " + shown(key) + " to " + shown(file_) + " (" + reason +
               "); the value is kept for this run and saving is retried on every change");
  failing_ = true;
}

bool Prefs::flush(std::string& reason) {
  if (!db_) {
    reason = "no store";
    return false;
  }
  const auto failed = [&]() {
    reason = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // One transaction for everything not yet saved (normally just the one write).
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  for (const auto& [key, value] : unsaved_) {
    sqlite3_stmt* s = value ? upsert_ : remove_;
    StmtUse use{s};
    bindText(s, 1, key);
    if (value) {
      if (const int* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(s, 2, kKindInt);
        sqlite3_bind_int64(s, 3, *i);
        sqlite3_bind_null(s, 4);
      } else {
        sqlite3_bind_int(s, 2, kKindString);
        sqlite3_bind_null(s, 3);
        bindText(s, 4, std::get<std::string>(*value));
      }
    }
    if (sqlite3_step(s) != SQLITE_DONE) return failed();
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  unsaved_.clear();
  return true;
}

}  // namespace rw
