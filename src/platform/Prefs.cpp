#include "platform/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/PrefsFiles.h"
#include "platform/PrefsLockWaiter.h"
#include "platform/ReadRegularFile.h"
#include "platform/UserFolders.h"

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

// Where the store's file is, as it was when opened: a file deleted or replaced
// under the running game shows as a missing path or another inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

class Checkpointer;

struct Store {
  std::map<std::string, Value, std::less<>> values;
  // Keys set or deleted since the last Save; a key absent from values is a delete.
  std::set<std::string, std::less<>> changedKeys;
  bool clearFileFirst = false;
  std::optional<Connection> connection;
  fs::path file;
  std::optional<FileIdentity> identity;
  // An Open was asked for but nothing can be written: read-only file or folder, no space.
  bool cannotSave = false;
  std::vector<Prefs::Notice> notices;
  bool toldCannotSave = false;
  // Keys whose stored type or range was wrong, logged once each.
  std::set<std::string, std::less<>> reportedKeys;
  std::unique_ptr<Checkpointer> checkpointer;
  // The commits counted in the file's header (see PrefsFiles.h).
  uint32_t commits = 0;
  // A damaged store is set aside and written anew once per save at most.
  bool healing = false;
  // Frames: the engine ends each one (Prefs::EndOfFrame); until it does, every
  // Save commits at once.
  bool framesRunning = false;
  // Keys committed in the frame under way: saving only these again waits for
  // the frame's end, so a burst of saves of the same keys is one more write.
  std::set<std::string, std::less<>> savedThisFrame;
  bool saveAtFrameEnd = false;
  // Another process holds the write lock: changes wait until it is seen free.
  bool waitingForLock = false;
  bool lockTriedThisFrame = false;
  std::unique_ptr<PrefsLockWaiter> lockWaiter;
};

Store store;

void TellPlayer(Prefs::Notice notice) {
  if (std::find(store.notices.begin(), store.notices.end(), notice) == store.notices.end())
    store.notices.push_back(notice);
}

void CannotSave(const std::string& why) {
  if (!store.cannotSave) Log("Prefs: progress cannot be saved (" + why + ")");
  store.cannotSave = true;
  if (!store.toldCannotSave) {
    store.toldCannotSave = true;
    TellPlayer(Prefs::Notice::CannotSave);
  }
}

// ---- Checkpoints off the main thread ---------------------------------------

// The write-ahead log grows with every save; copying it back into the file
// (a checkpoint) syncs the disk and can take many milliseconds, so SQLite's
// own checkpoint after a commit is switched off and this thread does it with
// a connection of its own. A commit is durable once in the log either way.
// A save that meets a running checkpoint can still wait a little for the
// log's locks, so the copy is asked for at quiet moments (a scene change, the
// app going to the background) and otherwise only once the log is long.
class Checkpointer {
 public:
  // About 64 MiB of log, a safety net: a level writes a few pages per save
  // and every scene change or pause empties the log again.
  static constexpr int kPages = 16384;
  static constexpr int kAttempts = 20;
  static constexpr std::chrono::milliseconds kRetryPause{50};

  explicit Checkpointer(fs::path file) : file_(std::move(file)), worker_([this] { Run(); }) {}
  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }

  void Request() {
    {
      std::lock_guard lock(mutex_);
      requested_ = true;
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || requested_; });
      if (stop_) break;
      requested_ = false;
      // A busy moment can leave the copy short; it is tried again a little later
      // rather than leaving the log long until the next quiet moment.
      for (int attempt = 0; attempt < kAttempts && !stop_; ++attempt) {
        lock.unlock();
        const bool copied = CopyLogBack(db);
        lock.lock();
        if (copied) break;
        wake_.wait_for(lock, kRetryPause, [this] { return stop_; });
      }
    }
    lock.unlock();
    if (db) sqlite3_close_v2(db);
  }

  // True once every frame of the log is in the file.
  bool CopyLogBack(sqlite3*& db) const {
    if (!db) db = OpenLogConnection();
    if (!db) return false;
    int logFrames = 0;
    int copiedFrames = 0;
    // Passive: it never waits for the game's writes, which never wait for it.
    const int result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                                 &copiedFrames);
    return result == SQLITE_OK && copiedFrames >= logFrames;
  }

  // A connection learns that the file keeps a log only once it has read the file.
  sqlite3* OpenLogConnection() const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr) == SQLITE_OK) {
      return db;
    }
    sqlite3_close_v2(db);
    return nullptr;
  }

  fs::path file_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
  std::thread worker_;
};

int OnLogGrown(void*, sqlite3*, const char*, int pages) {
  if (pages >= Checkpointer::kPages && store.checkpointer) store.checkpointer->Request();
  return SQLITE_OK;
}

void ForgetChanges() {
  store.changedKeys.clear();
  store.clearFileFirst = false;
}

void Put(std::string_view key, Value value) {
  store.values.insert_or_assign(std::string(key), std::move(value));
  store.changedKeys.emplace(key);
}

void ReportOtherType(std::string_view key);

template <typename T>
const T* Find(std::string_view key) {
  const auto found = store.values.find(key);
  if (found == store.values.end()) return nullptr;
  const T* value = std::get_if<T>(&found->second);
  if (!value) ReportOtherType(key);
  return value;
}

// ---- Opening --------------------------------------------------------------

enum class OpenOutcome { Opened, Damaged, Failed };

struct OpenAttempt {
  OpenOutcome outcome = OpenOutcome::Failed;
  std::string error;
  int code = SQLITE_OK;
  // Damaged, yet every row of the table was read: what it held is kept.
  bool valuesRead = false;
};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";

OpenAttempt Failure(sqlite3* db, int code) {
  const bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
  return {damaged ? OpenOutcome::Damaged : OpenOutcome::Failed,
          db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code};
}

// A failure that lies in the file, not in the device: the file is damaged, or
// its table is not the one we write (no key, a view), or it says it is
// read-only while it, its folder and its side files can all be written.
bool IsTheFilesFault(int code, const fs::path& file) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT:
      return true;
    case SQLITE_READONLY:
      return prefs_files::CanWrite(file) && prefs_files::SideFilesCanBeWritten(file);
    default:
      return false;
  }
}

// SQLite's own check of every page's structure; "ok" or what is wrong.
std::string QuickCheck(sqlite3* db) {
  std::string verdict = "the check could not run";
  sqlite3_exec(
      db, "PRAGMA quick_check(1)",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
      },
      &verdict, nullptr);
  return verdict;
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

// An integer beyond 32 bits (written by hand or by another build) is held at
// the nearest end rather than wrapped into a value of the other sign.
int ReadInt(sqlite3_stmt* row, std::string_view key) {
  const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
  const sqlite3_int64 held = std::clamp<sqlite3_int64>(stored, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max());
  if (held != stored) {
    Prefs::ReportBadValue(key, "holds " + std::to_string(stored) + ", beyond an integer; read as " +
                                   std::to_string(held));
  }
  return static_cast<int>(held);
}

std::optional<Value> ReadValue(sqlite3_stmt* row, std::string_view key) {
  switch (sqlite3_column_int(row, 1)) {
    case 0:
      return Value(ReadInt(row, key));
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
  int code = Prepare(db, "SELECT key, type, value FROM prefs", select);
  if (code == SQLITE_ERROR) return SQLITE_NOTADB;
  if (code != SQLITE_OK) return code;
  bool skippedUnknown = false;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const auto keyLength = static_cast<size_t>(sqlite3_column_bytes(select.get(), 0));
    std::optional<Value> value =
        key ? ReadValue(select.get(), std::string_view(key, keyLength)) : std::nullopt;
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

int ReadPragma(sqlite3* db, const char* sql, sqlite3_int64& out) {
  Statement pragma;
  int code = Prepare(db, sql, pragma);
  if (code != SQLITE_OK) return code;
  code = sqlite3_step(pragma.get());
  if (code != SQLITE_ROW) return code;
  out = sqlite3_column_int64(pragma.get(), 0);
  return SQLITE_OK;
}

// A file that reads but takes no write (its header forbids it) shows it at
// the start, not at the first save: a page is written and rolled back. Another
// process's lock only passes.
int TryAWrite(sqlite3* db, std::string& refused) {
  int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if ((code & 0xff) == SQLITE_BUSY) return SQLITE_OK;
  if (code == SQLITE_OK) {
    const std::string same =
        "PRAGMA user_version = " + std::to_string(static_cast<int32_t>(store.commits));
    code = sqlite3_exec(db, same.c_str(), nullptr, nullptr, nullptr);
  }
  if (code != SQLITE_OK) refused = sqlite3_errmsg(db);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

// Gives a store without one its id, and copies it into the file at once, so
// that a log left beside the file can be told from another store's.
int MarkStore(sqlite3* db) {
  sqlite3_int64 id = 0, commits = 0;
  int code = ReadPragma(db, "PRAGMA application_id", id);
  if (code == SQLITE_OK) code = ReadPragma(db, "PRAGMA user_version", commits);
  if (code != SQLITE_OK) return code;
  store.commits = static_cast<uint32_t>(commits);
  if (id != 0) return SQLITE_OK;
  const std::string mark =
      "PRAGMA application_id = " + std::to_string(static_cast<int32_t>(prefs_files::NewStoreId()));
  code = sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr);
  if (code == SQLITE_OK)
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return code;
}

// Reads a store without writing a byte of it (nor merging its log into it), so
// a file found damaged is still exactly as it was when it is set aside. A
// folder that is not writable may refuse even that unless the file is read
// as immutable (its log, if any, is then not seen).
OpenAttempt Probe(const fs::path& file, std::map<std::string, Value, std::less<>>& values) {
  OpenAttempt attempt;
  for (const bool immutable : {false, true}) {
    const std::string name =
        (immutable ? "file:" : "") + file.string() + (immutable ? "?immutable=1" : "");
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (code == SQLITE_OK) code = LoadValues(db.get(), values);
    if (code == SQLITE_OK) {
      // Rows that read are no proof of a sound file: a broken index or page
      // shows only here, and would fail a later save or lose rows.
      const std::string verdict = QuickCheck(db.get());
      if (verdict == "ok") return {OpenOutcome::Opened, {}};
      return {OpenOutcome::Damaged, "integrity check: " + verdict, SQLITE_CORRUPT, true};
    }
    values.clear();
    attempt = Failure(db.get(), code);
    if (attempt.outcome == OpenOutcome::Damaged) return attempt;
  }
  return attempt;
}

OpenAttempt TryOpen(const fs::path& file, std::map<std::string, Value, std::less<>>& values) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection connection;
  connection.db.reset(raw);
  if (opened != SQLITE_OK) return Failure(raw, opened);
  sqlite3* db = connection.db.get();
  // A write-protected file opens, but read-only.
  if (sqlite3_db_readonly(db, "main") == 1)
    return {OpenOutcome::Failed, "the file is read-only", SQLITE_READONLY};
  // Only another process could hold the lock; no frame waits for it (PrefsLockWaiter does).
  sqlite3_busy_timeout(db, 0);
  // The first statement reads the header; a file that is not a database fails here.
  int code = UseWriteAheadLog(db);
  if (code == SQLITE_OK) code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = LoadValues(db, values);
  if (code == SQLITE_OK) code = PrepareWriters(connection);
  if (code == SQLITE_OK) code = MarkStore(db);
  if (code == SQLITE_OK) {
    std::string refused;
    if (const int written = TryAWrite(db, refused); written != SQLITE_OK) {
      values.clear();
      return {OpenOutcome::Failed, refused, written};
    }
  }
  if (code != SQLITE_OK) {
    values.clear();
    return Failure(db, code);
  }
  // Checkpoints are the checkpointer's: a commit only appends to the log.
  sqlite3_wal_autocheckpoint(db, 0);
  sqlite3_wal_hook(db, OnLogGrown, nullptr);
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

// Keeps the damaged bytes for a human to look at, byte for byte, with its
// write-ahead log: left behind, SQLite would replay the log into the fresh file.
bool MoveAside(const fs::path& file, const std::string& reason, Prefs::Notice notice) {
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
  const bool keeps = notice == Prefs::Notice::SavedAnew;
  Log("Prefs: " + file.string() + " is damaged (" + reason + "); moved it to " + aside.string() +
      (keeps ? " and wrote what the game holds to a new store" : " and started empty"));
  TellPlayer(notice);
  return true;
}

// Moved aside before SQLite sees it, which would lay its pages over the file's.
void SetAsideForeignLog(const fs::path& file) {
  std::string why;
  if (!prefs_files::LogIsForeign(file, why)) return;
  const fs::path log = file.string() + "-wal";
  const fs::path aside = FreeDamagedName(file).string() + "-foreign-wal";
  std::error_code error;
  fs::rename(log, aside, error);
  if (!error) fs::remove(file.string() + "-shm", error);
  Log("Prefs: the log beside " + file.string() + " is not its own (" + why + "); " +
      (error ? "it could not be moved aside: " + error.message()
             : "moved it to " + aside.string()));
}

// A file with bytes in it that holds no store of ours is damaged, even when it
// is a sound database: starting it anew would hide whatever it held.
bool HasContent(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  return !error && size > 0;
}

void StartCheckpointer() { store.checkpointer = std::make_unique<Checkpointer>(store.file); }

// The file and connection as they stand; the values in memory are kept.
void Disconnect() {
  store.lockWaiter.reset();
  store.waitingForLock = false;
  store.checkpointer.reset();
  store.connection.reset();
}

// ---- Saving ---------------------------------------------------------------

std::string lastSaveError;
int lastSaveCode = SQLITE_OK;

bool Run(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) {
    lastSaveError = sqlite3_errmsg(sqlite3_db_handle(statement));
    lastSaveCode = sqlite3_extended_errcode(sqlite3_db_handle(statement));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

// A rollback after a failed write: its own error (none is active after a full
// disk) must not replace the one that tells why the save failed.
void RollBack(Connection& c) {
  sqlite3_step(c.rollback.get());
  sqlite3_reset(c.rollback.get());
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

// The header's commit count goes up with every commit, which puts the header
// page, with the store's id, in each commit's log (see PrefsFiles.h).
bool CountCommit(Connection& c) {
  const std::string count =
      "PRAGMA user_version = " + std::to_string(static_cast<int32_t>(store.commits + 1));
  if (sqlite3_exec(c.db.get(), count.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  lastSaveError = sqlite3_errmsg(c.db.get());
  lastSaveCode = sqlite3_extended_errcode(c.db.get());
  return false;
}

bool WriteChanges(Connection& c) {
  if (store.clearFileFirst && !Run(c.removeAll.get())) return false;
  for (const std::string& key : store.changedKeys)
    if (!WriteKey(c, key)) return false;
  if (!CountCommit(c)) return false;
  if (!Run(c.commit.get())) return false;
  ++store.commits;
  return true;
}

// What a damaged store still held, written in full to the new one.
void WriteAnew(std::map<std::string, Value, std::less<>> values) {
  store.values = std::move(values);
  store.clearFileFirst = true;
  for (const auto& [key, value] : store.values) store.changedKeys.insert(key);
  Prefs::Save();
}

}  // namespace

// ---- Public API -----------------------------------------------------------

void Prefs::Open(const fs::path& file) {
  Close();
  store.file = file;
  // SQLite would write its journal beside a device or pipe, and read it as a store.
  if (const std::string kind = NotARegularFile(file); !kind.empty()) {
    CannotSave(file.string() + " " + kind);
    return;
  }
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  prefs_files::MakeSideFilesWritable(file);
  SetAsideForeignLog(file);
  // Read first, touching nothing: a damaged file is set aside as it was found.
  std::map<std::string, Value, std::less<>> found;
  // Values read from a damaged store, to be written to the new one.
  bool keepFound = false;
  if (HasContent(file)) {
    const OpenAttempt probe = Probe(file, found);
    if (probe.outcome == OpenOutcome::Damaged) {
      keepFound = probe.valuesRead;
      if (!keepFound) found.clear();
      const Notice notice = keepFound ? Notice::SavedAnew : Notice::StartedAfresh;
      if (!MoveAside(file, probe.error, notice)) {
        store.values = std::move(found);
        CannotSave("the damaged file stays where it is");
        return;
      }
    }
  }
  OpenAttempt attempt = TryOpen(file, store.values);
  // It reads, but cannot be written, and the device is not to blame.
  if (attempt.outcome != OpenOutcome::Opened && !keepFound && IsTheFilesFault(attempt.code, file) &&
      MoveAside(file, attempt.error, Notice::SavedAnew)) {
    keepFound = true;
    attempt = TryOpen(file, store.values);
  }
  if (attempt.outcome == OpenOutcome::Opened) {
    store.identity = IdentityOf(file);
    StartCheckpointer();
    if (keepFound) WriteAnew(std::move(found));
    return;
  }
  // What could be read is shown; nothing can be written.
  store.values = std::move(found);
  CannotSave("cannot open " + file.string() + " for writing: " + attempt.error);
}

void Prefs::Close() {
  // A save kept for the frame's end was a save all the same.
  if (std::exchange(store.saveAtFrameEnd, false)) {
    store.savedThisFrame.clear();
    Save();
  }
  Disconnect();
  store.savedThisFrame.clear();
  store.framesRunning = false;
  store.values.clear();
  store.file.clear();
  store.identity.reset();
  store.cannotSave = false;
  // Told once per store: the next one opened tells again.
  store.notices.clear();
  store.toldCannotSave = false;
  store.reportedKeys.clear();
  ForgetChanges();
}

bool Prefs::IsOpen() { return store.connection.has_value(); }

bool Prefs::CanSave() { return !store.cannotSave; }

void Prefs::CheckpointSoon() {
  if (store.checkpointer) store.checkpointer->Request();
}

std::vector<Prefs::Notice> Prefs::TakeNotices() {
  std::vector<Notice> news = std::exchange(store.notices, {});
  const auto cannotSave = std::find(news.begin(), news.end(), Notice::CannotSave);
  if (cannotSave != news.end() && !store.cannotSave) {
    // Saving works again before the player heard it did not: nothing to tell.
    news.erase(cannotSave);
    store.toldCannotSave = false;
  }
  return news;
}

fs::path Prefs::DefaultPath(const fs::path& relative) {
  // XDG asks to ignore a relative XDG_DATA_HOME.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / relative;
  if (fs::path home = HomeFolder(); !home.empty()) return home / ".local" / "share" / relative;
  return relative;
}

std::string Prefs::UnusablePath(const fs::path& file) {
  if (std::string kind = NotARegularFile(file); !kind.empty()) return kind;
  std::error_code error;
  if (fs::exists(fs::symlink_status(file, error))) return "";
  // A new file: the nearest folder that exists must take it (folders below it are made).
  fs::path folder = fs::absolute(file, error).parent_path();
  while (!folder.empty() && !fs::exists(folder, error) && folder != folder.parent_path())
    folder = folder.parent_path();
  if (!fs::is_directory(folder, error)) return "is in \"" + folder.string() + "\", not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "is a new file in \"" + folder.string() + "\", a folder that cannot be written";
  return "";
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

namespace {
void ReportOtherType(std::string_view key) {
  Prefs::ReportBadValue(key, "holds a value of another type; read as the default");
}
}  // namespace

void Prefs::ReportBadValue(std::string_view key, std::string_view what) {
  if (!store.reportedKeys.emplace(key).second) return;
  Log("Prefs: \"" + std::string(key) + "\" " + std::string(what));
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
  if (!store.connection && !store.cannotSave) {
    // Never opened: the store lives in memory only, and that is all it promised.
    ForgetChanges();
    return true;
  }
  if (store.changedKeys.empty() && !store.clearFileFirst && !store.cannotSave) return true;
  // The lock was found taken in this frame already: kept for the lock waiter,
  // not tried again and again in a burst.
  if (store.waitingForLock && store.framesRunning && store.lockTriedThisFrame) return false;
  if (RepeatsThisFrame()) {
    store.saveAtFrameEnd = true;
    return true;
  }
  if (store.connection && IdentityOf(store.file) != store.identity) {
    Log("Prefs: " + store.file.string() + " was removed while the game ran; writing it again");
    Disconnect();
  } else if (store.connection && !prefs_files::StartsAsDatabase(store.file)) {
    // Overwritten in place: commits would go on into the log of a file that is gone.
    return Heal("overwritten while the game ran");
  }
  if (!store.connection && !Reconnect()) return false;
  return Commit();
}

bool Prefs::Commit() {
  Connection& c = *store.connection;
  if (!Run(c.begin.get())) return SaveFailed("save failed to start");
  if (!WriteChanges(c)) {
    RollBack(c);
    return SaveFailed("save failed");
  }
  if (store.framesRunning)
    store.savedThisFrame.insert(store.changedKeys.begin(), store.changedKeys.end());
  ForgetChanges();
  store.cannotSave = false;
  store.waitingForLock = false;
  return true;
}

bool Prefs::RepeatsThisFrame() {
  return store.framesRunning && !store.clearFileFirst && !store.cannotSave &&
         !store.savedThisFrame.empty() &&
         std::includes(store.savedThisFrame.begin(), store.savedThisFrame.end(),
                       store.changedKeys.begin(), store.changedKeys.end());
}

void Prefs::EndOfFrame() {
  store.framesRunning = true;
  store.savedThisFrame.clear();
  store.lockTriedThisFrame = false;
  bool due = std::exchange(store.saveAtFrameEnd, false);
  if (store.waitingForLock && store.lockWaiter && store.lockWaiter->TakeFree()) {
    store.waitingForLock = false;
    due = true;
  }
  if (due) Save();
}

// The file is set aside with its log, as a damaged one found at the start is,
// and everything the game holds (all it read at the start and since) goes to a
// new store at once.
bool Prefs::Heal(const std::string& reason) {
  if (store.healing) {
    CannotSave("a new store failed too: " + reason);
    return false;
  }
  // Closing would copy the log into a file that is no longer the store.
  if (store.connection)
    sqlite3_db_config(store.connection->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Disconnect();
  if (!MoveAside(store.file, reason, Notice::SavedAnew)) {
    CannotSave("the damaged file stays where it is");
    return false;
  }
  if (!Reconnect()) return false;
  store.healing = true;
  const bool saved = Commit();
  store.healing = false;
  return saved;
}

// A lost or unwritable file is opened again and given everything the game holds.
bool Prefs::Reconnect() {
  if (store.file.empty()) return false;
  if (const std::string kind = NotARegularFile(store.file); !kind.empty()) {
    CannotSave(store.file.string() + " " + kind);
    return false;
  }
  std::error_code ignored;
  if (store.file.has_parent_path()) fs::create_directories(store.file.parent_path(), ignored);
  prefs_files::MakeSideFilesWritable(store.file);
  std::map<std::string, Value, std::less<>> onFile;
  OpenAttempt attempt = TryOpen(store.file, onFile);
  if (attempt.outcome != OpenOutcome::Opened && !store.healing &&
      IsTheFilesFault(attempt.code, store.file) &&
      MoveAside(store.file, attempt.error, Notice::SavedAnew)) {
    attempt = TryOpen(store.file, onFile);
  }
  if (attempt.outcome != OpenOutcome::Opened) {
    CannotSave("cannot open " + store.file.string() + " for writing: " + attempt.error);
    return false;
  }
  store.identity = IdentityOf(store.file);
  StartCheckpointer();
  store.clearFileFirst = true;
  for (const auto& [key, value] : store.values) store.changedKeys.insert(key);
  return true;
}

bool Prefs::SaveFailed(std::string_view what) {
  const int primary = lastSaveCode & 0xff;
  const std::string why = std::string(what) + ": " + lastSaveError;
  // Another process holding the file is passing; a full or read-only disk is the player's to know.
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    if (!store.waitingForLock) Log("Prefs: " + why + "; changes kept until the lock is free");
    if (!store.lockWaiter) store.lockWaiter = std::make_unique<PrefsLockWaiter>(store.file);
    store.lockWaiter->Request();
    store.waitingForLock = true;
    store.lockTriedThisFrame = true;
    return false;
  }
  if (IsTheFilesFault(lastSaveCode, store.file)) return Heal(why);
  CannotSave(why);
  return false;
}

}  // namespace platform
