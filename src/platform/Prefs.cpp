#include "platform/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// ---- In-memory state ------------------------------------------------------

// The variant index is the type code stored in the file: 0 int, 1 float, 2 text.
using Value = std::variant<int, float, std::string>;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Statements are declared after the database so they are finalized first.
struct Connection {
  Database db;
  Statement begin, commit, rollback, upsert, remove, removeAll;
};

struct Store {
  std::map<std::string, Value, std::less<>> values;
  // Keys set or deleted since the last Save; a key absent from values is a delete.
  std::set<std::string, std::less<>> changedKeys;
  bool clearFileFirst = false;
  std::optional<Connection> connection;
};

Store store;

void ForgetChanges() {
  store.changedKeys.clear();
  store.clearFileFirst = false;
}

void Put(std::string_view key, Value value) {
  store.values.insert_or_assign(std::string(key), std::move(value));
  store.changedKeys.emplace(key);
}

template <typename T>
const T* Find(std::string_view key) {
  const auto found = store.values.find(key);
  return found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
}

// ---- Opening --------------------------------------------------------------

enum class OpenOutcome { Opened, Damaged, Failed };

struct OpenAttempt {
  OpenOutcome outcome = OpenOutcome::Failed;
  std::string error;
};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";

OpenAttempt Failure(sqlite3* db, int code) {
  const bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
  return {damaged ? OpenOutcome::Damaged : OpenOutcome::Failed,
          db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return code;
}

int PrepareWriters(Connection& c) {
  sqlite3* db = c.db.get();
  int code = Prepare(db, "BEGIN IMMEDIATE", c.begin);
  if (code == SQLITE_OK) code = Prepare(db, "COMMIT", c.commit);
  if (code == SQLITE_OK) code = Prepare(db, "ROLLBACK", c.rollback);
  if (code == SQLITE_OK)
    code = Prepare(db,
                   "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   c.upsert);
  if (code == SQLITE_OK) code = Prepare(db, "DELETE FROM prefs WHERE key = ?1", c.remove);
  if (code == SQLITE_OK) code = Prepare(db, "DELETE FROM prefs", c.removeAll);
  return code;
}

std::optional<Value> ReadValue(sqlite3_stmt* row) {
  switch (sqlite3_column_int(row, 1)) {
    case 0:
      return Value(sqlite3_column_int(row, 2));
    case 1:
      // SQLite keeps a NaN as NULL.
      if (sqlite3_column_type(row, 2) == SQLITE_NULL)
        return Value(std::numeric_limits<float>::quiet_NaN());
      return Value(static_cast<float>(sqlite3_column_double(row, 2)));
    case 2: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      return Value(
          std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
    }
    default:
      return std::nullopt;
  }
}

int LoadValues(sqlite3* db, std::map<std::string, Value, std::less<>>& values) {
  Statement select;
  // A failure here means the prefs table is not ours: the file counts as damaged.
  if (Prepare(db, "SELECT key, type, value FROM prefs", select) != SQLITE_OK) return SQLITE_NOTADB;
  int code;
  bool skippedUnknown = false;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const auto keyLength = static_cast<size_t>(sqlite3_column_bytes(select.get(), 0));
    std::optional<Value> value = ReadValue(select.get());
    if (key && value)
      values.insert_or_assign(std::string(key, keyLength), std::move(*value));
    else
      skippedUnknown = true;
  }
  if (skippedUnknown) Log("Prefs: skipped rows of an unknown type");
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

int UseWriteAheadLog(sqlite3* db) {
  Statement pragma;
  int code = Prepare(db, "PRAGMA journal_mode = WAL", pragma);
  if (code != SQLITE_OK) return code;
  code = sqlite3_step(pragma.get());
  if (code != SQLITE_ROW) return code;
  const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(pragma.get(), 0));
  if (!mode || std::string_view(mode) != "wal")
    Log("Prefs: WAL journal not available; saves will be slower");
  return sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
}

OpenAttempt TryOpen(const fs::path& file, std::map<std::string, Value, std::less<>>& values) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection connection;
  connection.db.reset(raw);
  if (opened != SQLITE_OK) return Failure(raw, opened);
  sqlite3* db = connection.db.get();
  // Only another process could hold the lock; the main thread must not stall long for it.
  sqlite3_busy_timeout(db, 100);
  // The first statement reads the header; a file that is not a database fails here.
  int code = UseWriteAheadLog(db);
  if (code == SQLITE_OK) code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = LoadValues(db, values);
  if (code == SQLITE_OK) code = PrepareWriters(connection);
  if (code != SQLITE_OK) {
    values.clear();
    return Failure(db, code);
  }
  store.connection = std::move(connection);
  return {OpenOutcome::Opened, {}};
}

fs::path FreeDamagedName(const fs::path& file) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string base = file.string() + ".damaged-" + std::to_string(seconds.count());
  fs::path candidate = base;
  std::error_code ignored;
  for (int n = 2; fs::exists(candidate, ignored); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Keeps the damaged bytes for a human to look at. Its write-ahead log goes
// along: left behind, SQLite would replay it into the fresh file.
bool MoveAside(const fs::path& file, const std::string& reason) {
  const fs::path aside = FreeDamagedName(file);
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) {
    Log("Prefs: " + file.string() + " is damaged (" + reason + ") and could not be moved aside (" +
        error.message() + "); keeping progress in memory only");
    return false;
  }
  std::error_code ignored;
  fs::rename(file.string() + "-wal", aside.string() + "-wal", ignored);
  fs::remove(file.string() + "-shm", ignored);
  Log("Prefs: " + file.string() + " is not a readable store (" + reason + "); moved it to " +
      aside.string() + " and started empty");
  return true;
}

// ---- Saving ---------------------------------------------------------------

std::string lastSaveError;

bool Run(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) lastSaveError = sqlite3_errmsg(sqlite3_db_handle(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

bool WriteKey(Connection& c, const std::string& key) {
  const auto found = store.values.find(key);
  if (found == store.values.end()) {
    sqlite3_bind_text(c.remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(c.remove.get());
  }
  sqlite3_stmt* upsert = c.upsert.get();
  const Value& value = found->second;
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert, 3, *i);
  if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert, 3, *f);
  if (const std::string* s = std::get_if<std::string>(&value))
    sqlite3_bind_text(upsert, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
  return Run(upsert);
}

bool WriteChanges(Connection& c) {
  if (store.clearFileFirst && !Run(c.removeAll.get())) return false;
  for (const std::string& key : store.changedKeys)
    if (!WriteKey(c, key)) return false;
  return Run(c.commit.get());
}

}  // namespace

// ---- Public API -----------------------------------------------------------

void Prefs::Open(const fs::path& file) {
  Close();
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) {
    Log("Prefs: cannot create " + file.parent_path().string() + " (" + error.message() +
        "); keeping progress in memory only");
    return;
  }
  OpenAttempt attempt = TryOpen(file, store.values);
  if (attempt.outcome == OpenOutcome::Damaged) {
    if (!MoveAside(file, attempt.error)) return;
    attempt = TryOpen(file, store.values);
  }
  if (attempt.outcome != OpenOutcome::Opened)
    Log("Prefs: cannot open " + file.string() + " (" + attempt.error +
        "); keeping progress in memory only");
}

void Prefs::Close() {
  store.connection.reset();
  store.values.clear();
  ForgetChanges();
}

bool Prefs::IsOpen() { return store.connection.has_value(); }

fs::path Prefs::DefaultPath() {
  const fs::path relative = fs::path("popsling") / "progress.db";
  // XDG asks to ignore a relative XDG_DATA_HOME.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / relative;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / relative;
  return relative;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const int* found = Find<int>(key);
  return found ? *found : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const float* found = Find<float>(key);
  return found ? *found : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* found = Find<std::string>(key);
  return found ? *found : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) { return store.values.find(key) != store.values.end(); }

void Prefs::DeleteKey(std::string_view key) {
  const auto found = store.values.find(key);
  if (found == store.values.end()) return;
  store.values.erase(found);
  store.changedKeys.emplace(key);
}

void Prefs::DeleteAll() {
  store.values.clear();
  store.changedKeys.clear();
  store.clearFileFirst = true;
}

bool Prefs::Save() {
  if (!store.connection) {
    ForgetChanges();
    return true;
  }
  if (store.changedKeys.empty() && !store.clearFileFirst) return true;
  Connection& c = *store.connection;
  if (!Run(c.begin.get())) {
    Log("Prefs: save failed to start (" + lastSaveError + "); changes kept for the next save");
    return false;
  }
  if (!WriteChanges(c)) {
    Log("Prefs: save failed (" + lastSaveError + "); changes kept for the next save");
    Run(c.rollback.get());
    return false;
  }
  ForgetChanges();
  return true;
}

}  // namespace platform
