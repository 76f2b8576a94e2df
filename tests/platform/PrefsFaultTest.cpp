// The store under the faults a phone produces: killed at any moment, files
// deleted or made read-only under the running game, a full disk, damage, and
// values of the wrong type or size.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs SQL on the file with a connection of the test's own.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  // The message is allocated by sqlite3_exec and has to be freed with sqlite3_free, which accepts
  // null, so success and failure share this path.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns "ok" for a whole database and otherwise the text of the last row the check gave, since
// each row overwrites the one before. When no row arrives, because the open or the check itself
// failed, "cannot open" stands. The read-only connection keeps a missing file from being created.
std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          // Zero tells sqlite3_exec to go on to the next row; anything else would abort the query.
          return 0;
        },
        &result, nullptr);
  }
  // Reached after a failed open too, because SQLite usually hands back a handle even then, and
  // closing null does nothing.
  sqlite3_close(db);
  return result;
}

// Gives a test its own folder, a store path inside it and a record of the log lines. Prefs is used
// through static calls, so its state outlives a test unless it is closed; TearDown does that. The
// parameterized suites below derive from this class and add only their cases.
class PrefsFaultTest : public ::testing::Test {
 protected:
  // The store sits one folder below dir_, so a test can delete or lock "data" while dir_ stays
  // usable. "data" is not created here: a test that needs it before Prefs::Open makes it itself.
  void SetUp() override {
    dir_ = FreshTempFolder("popsling-faults");
    file_ = dir_ / "data" / "progress.db";
    SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  // The store closes first, while the sink can still take its last lines. The sink captures this,
  // so it must be replaced before the fixture is destroyed. Permissions are restored because a
  // test may have left the folder read-only, which would stop its removal; the error is ignored
  // because the folder may not exist.
  void TearDown() override {
    Prefs::Close();
    SetLogSink({});
    std::error_code ignored;
    fs::permissions(dir_ / "data", fs::perms::all, ignored);
    RemoveTempFolder(dir_);
  }

  // A store holding a win, closed, as a previous session leaves it.
  void StoreAWin() {
    // The 3 stars and 77 gems are the values the tests look for after the fault, so a change here
    // must be made there too.
    Prefs::Open(file_);
    Prefs::SetInt("Level.001.StarsCount", 3);
    Prefs::SetInt("Gems", 77);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
  }

  // Counts lines, not occurrences: a line that holds the text twice counts once. Callers pass
  // fragments of the store's own messages, so rewording a message can break a test.
  int LogLinesWith(std::string_view text) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  fs::path dir_;
  fs::path file_;
  // Filled by the sink set in SetUp. Lines logged in a forked child go to the child's copy and are
  // not seen here.
  std::vector<std::string> log_;
};

// ---------------------------------------------------------------------------
// Killed at random moments
// ---------------------------------------------------------------------------

// A child saves as fast as it can and says so after each save; it is killed at
// a random moment. Every save it announced must be in the file, and the file whole.
TEST_F(PrefsFaultTest, KillsAtRandomMomentsLoseNoFinishedSaveAndNeverDamageTheFile) {
  constexpr int kRounds = 25;
  // The fixed seed repeats the same delays on each run, though where a kill lands still depends on
  // scheduling.
  std::mt19937 random(20261224);
  // The rounds share one file, so each child starts from what the killed one before it left, log
  // included.
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int announced[2];
    ASSERT_EQ(pipe(announced), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The child keeps just the writing end, the parent just the reading end.
      close(announced[0]);
      Prefs::Open(file_);
      // Counting goes on from the stored value, so the number grows across rounds: a store left at
      // 40 makes this child begin with 41. Starting from 1 again would let an old, higher count
      // hide a lost save.
      const int start = Prefs::GetInt("count");
      for (int i = start + 1;; ++i) {
        Prefs::SetInt("count", i);
        // Fifty keys are rewritten in turn with changing lengths, so rows grow and shrink: i = 1
        // stores one character under note1, i = 51 stores 51 there, and i = 301 stores one again.
        Prefs::SetString("note" + std::to_string(i % 50), std::string(i % 300, 'x'));
        // _exit skips the exit handlers and buffers inherited from the test process. The codes 3
        // and 4 tell a failed save from a failed announcement, and show up in the status the
        // parent prints.
        if (!Prefs::Save()) _exit(3);
        // The number is sent after Save has returned, so whatever the parent reads was already
        // reported as saved. A write this small to a pipe is not split, so a kill cannot leave
        // half a number.
        if (write(announced[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    // Without this the parent would itself hold a writing end, and the draining loop below would
    // block for ever instead of meeting the end of the pipe.
    close(announced[1]);
    // The kill lands while saves are under way, never before the saver has
    // made its file: a busy machine can take longer than the delay to start it.
    int last = 0;
    ASSERT_EQ(read(announced[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    usleep(std::uniform_int_distribution<useconds_t>(1000, 60000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended by its own exit code had a failing save or pipe, and the round would not
    // have tested a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
    // Drains what was announced between the first read and the kill. The child is already reaped,
    // so the pipe ends after its last number, which stays in last.
    for (int i = 0; read(announced[0], &i, sizeof i) == sizeof i;) last = i;
    close(announced[0]);

    EXPECT_EQ(IntegrityOf(file_), "ok");
    Prefs::Open(file_);
    ASSERT_TRUE(Prefs::IsOpen());
    // At least, not exactly: the kill can land after a save finished and before it was announced.
    // With 41 announced last, the file may rightly hold 42.
    EXPECT_GE(Prefs::GetInt("count"), last);
    // Closed before the next round forks, because an SQLite connection must not be carried across
    // a fork.
    Prefs::Close();
  }
}

// ---------------------------------------------------------------------------
// (a) Deleted under the running game
// ---------------------------------------------------------------------------

struct Deletion {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores. The same
  // goes for the name in the other case structs.
  const char* name;
  std::function<void(const fs::path& file)> remove;
};

class PrefsDeletedTest : public PrefsFaultTest, public ::testing::WithParamInterface<Deletion> {};

// The store has to find out by itself that its file is gone, and then write what it holds in
// memory, not just the latest change.
TEST_P(PrefsDeletedTest, IsNoticedAtTheNextSaveAndWrittenAgainInFull) {
  Prefs::Open(file_);
  Prefs::SetInt("Level.001.StarsCount", 3);
  Prefs::SetInt("Gems", 77);
  ASSERT_TRUE(Prefs::Save());

  // The store is still open here. On a POSIX system a deleted file stays writable through an open
  // descriptor, so a save that did not look at the path could report success and leave nothing
  // behind.
  GetParam().remove(file_);
  Prefs::SetInt("Level.002.StarsCount", 2);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(LogLinesWith("removed"), 1);
  Prefs::Close();

  // Reopening makes the values come from the new file. The first two were saved before the
  // deletion, so they show that the whole store was written again.
  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("Level.001.StarsCount"), 3);
  EXPECT_EQ(Prefs::GetInt("Gems"), 77);
  EXPECT_EQ(Prefs::GetInt("Level.002.StarsCount"), 2);
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsDeletedTest,
                         ::testing::Values(Deletion{"TheFile",
                                                    [](const fs::path& file) {
                                                      // The empty tail is the database itself; the other
                                                      // two are SQLite's write-ahead log and its shared
                                                      // index. Removing one that does not exist is no
                                                      // error.
                                                      for (const char* tail : {"", "-wal", "-shm"})
                                                        fs::remove(file.string() + tail);
                                                    }},
                                           Deletion{"ItsFolder",
                                                    [](const fs::path& file) {
                                                      // Here the save must also make the folder again
                                                      // before it can create a file.
                                                      fs::remove_all(file.parent_path());
                                                    }}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---------------------------------------------------------------------------
// (b) A store that cannot be written
// ---------------------------------------------------------------------------

// File permissions bind only an ordinary user: as root the check runs in a
// child that has given up root.
bool AsOrdinaryUser(const std::function<bool()>& check) {
  // An ordinary user runs the check in this process. Under root it runs in a fork, where changes
  // to memory and failed expectations do not reach the parent. That is why a check returns one
  // bool instead of using EXPECT.
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child == 0) {
    const passwd* nobody = getpwnam("nobody");
    // The group is given up first: once the user id has changed, the process may no longer change
    // its group.
    if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that crashed, or could not become the other user (code 2), counts as a failed check.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The permissions given to the store's file and to the folder around it before the game starts.
struct Unwritable {
  const char* name;
  fs::perms file;
  fs::perms folder;
};

class PrefsUnwritableTest : public PrefsFaultTest,
                            public ::testing::WithParamInterface<Unwritable> {};

TEST_P(PrefsUnwritableTest, ShowsWhatIsStoredTellsThePlayerOnceAndKeepsRunning) {
  StoreAWin();
  // Lets the user "nobody" pass through the temporary folder, so that the permissions under test
  // are what limits the store.
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(file_, GetParam().file);
  fs::permissions(file_.parent_path(), GetParam().folder);

  const bool held = AsOrdinaryUser([this] {
    Prefs::Open(file_);
    // Reading must work although SQLite may be unable to write the file or to create its log
    // beside it.
    bool ok = Prefs::GetInt("Level.001.StarsCount") == 3 && Prefs::GetInt("Gems") == 77;
    ok = ok && !Prefs::CanSave();
    // TakeNotices hands over the pending notices and clears them, so the first call must give
    // something and the second nothing. The left-to-right order of && matters here.
    ok = ok && !Prefs::TakeNotices().empty() && Prefs::TakeNotices().empty();
    Prefs::SetInt("Level.002.StarsCount", 1);
    // A refused save must not undo the change in memory. The second attempt below must fail again
    // without raising another notice.
    ok = ok && !Prefs::Save() && Prefs::GetInt("Level.002.StarsCount") == 1;
    ok = ok && !Prefs::Save() && Prefs::TakeNotices().empty();
    Prefs::Close();
    return ok;
  });
  EXPECT_TRUE(held);
  // Access is given back before the last check, so a missing win there means lost data and not a
  // file that cannot be opened.
  fs::permissions(file_.parent_path(), fs::perms::all);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("Level.001.StarsCount"), 3) << "the stored win was lost";
}

constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadWrite =
    fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
// The execute bits let a user reach files inside the folder. Without write bits nothing can be
// created there, so even a writable database gets no new log beside it.
constexpr fs::perms kFolderReadOnly =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

INSTANTIATE_TEST_SUITE_P(
    Store, PrefsUnwritableTest,
    ::testing::Values(Unwritable{"ReadOnlyFile", kReadOnly, kReadWrite},
                      Unwritable{"ReadOnlyFolder", kReadWrite, kFolderReadOnly},
                      Unwritable{"ReadOnlyFileInAReadOnlyFolder", kReadOnly, kFolderReadOnly}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A full disk, by a file layer under SQLite that refuses every write while told to.
class FullDisk {
 public:
  // Copies the default file layer, replaces its name, file size and open function, and registers
  // the copy as the new default. Connections opened later pass through it unasked, so it must
  // exist before Prefs::Open. Calls such as deleting a file stay with the real layer.
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "popsling-full-disk";
    // SQLite allocates this many bytes for each open file: room for the Wrapped header and, right
    // behind it, for the real layer's own state.
    vfs_.szOsFile = real_->szOsFile + static_cast<int>(sizeof(Wrapped));
    vfs_.xOpen = &FullDisk::Open;
    vfs_.pAppData = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDisk() {
    // Files opened through this layer must close before it goes.
    Prefs::Close();
    sqlite3_vfs_unregister(&vfs_);
    // Makes the real layer the default again, so that later tests open their files directly.
    sqlite3_vfs_register(real_, 1);
  }
  // Takes effect at once for files already open, because Write looks at the flag on each call.
  void SetFull(bool full) { full_ = full; }

 private:
  // The real file's state follows our header.
  struct Wrapped {
    // Must stay the first member: SQLite knows the file by a pointer to this base, and the casts
    // back to Wrapped rely on both having the same address.
    sqlite3_file base;
    FullDisk* owner;
    // The real file begins just past this header, in the extra space that szOsFile asked for.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out) {
    auto* self = static_cast<FullDisk*>(vfs->pAppData);
    auto* wrapped = reinterpret_cast<Wrapped*>(file);
    wrapped->owner = self;
    // The real layer gets its own sqlite3_vfs, not the copy, whose pAppData now points to this
    // class.
    const int code = self->real_->xOpen(self->real_, name, wrapped->real(), flags, out);
    if (code != SQLITE_OK) {
      // Null methods tell SQLite that there is nothing to close after the failed open.
      wrapped->base.pMethods = nullptr;
      return code;
    }
    // Starting from the real table keeps its version number, by which SQLite decides whether the
    // shared-memory and mapping calls exist. The one table serves the files of this layer and is
    // filled again at each open, but the wrappers call through the methods of the file they are
    // given.
    self->methods_ = *wrapped->real()->pMethods;
    self->realMethods_ = wrapped->real()->pMethods;
    self->methods_.xWrite = &FullDisk::Write;
    self->methods_.xClose = &FullDisk::Close;
    self->methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      auto* w = reinterpret_cast<Wrapped*>(f);
      return w->real()->pMethods->xRead(w->real(), b, n, o);
    };
    ForwardEverythingElse(self->methods_);
    wrapped->base.pMethods = &self->methods_;
    return SQLITE_OK;
  }
  // Refuses before anything reaches the real file, so no partial write is left. Reads, syncs and
  // truncation still work, as they do on a real full disk.
  static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    if (w->owner->full_) return SQLITE_FULL;
    return w->real()->pMethods->xWrite(w->real(), b, n, o);
  }
  // Closes the real file only. The memory of both parts belongs to SQLite, which allocated it.
  static int Close(sqlite3_file* f) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xClose(w->real());
  }
  static void ForwardEverythingElse(sqlite3_io_methods& m);

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  const sqlite3_io_methods* realMethods_ = nullptr;
  bool full_ = false;
};

// A method copied from the real table would receive the Wrapped pointer and take our header for
// its own state. So each one is replaced by a small function that passes on the real file instead.
// A method added to the table needs the same treatment.
void FullDisk::ForwardEverythingElse(sqlite3_io_methods& m) {
  m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xTruncate(w->real(), size);
  };
  m.xSync = [](sqlite3_file* f, int flags) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xSync(w->real(), flags);
  };
  m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xFileSize(w->real(), size);
  };
  m.xLock = [](sqlite3_file* f, int level) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xLock(w->real(), level);
  };
  m.xUnlock = [](sqlite3_file* f, int level) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xUnlock(w->real(), level);
  };
  m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xCheckReservedLock(w->real(), out);
  };
  m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xFileControl(w->real(), op, arg);
  };
  m.xSectorSize = [](sqlite3_file* f) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xSectorSize(w->real());
  };
  m.xDeviceCharacteristics = [](sqlite3_file* f) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xDeviceCharacteristics(w->real());
  };
  // The four shared-memory calls serve the index of the write-ahead log. That memory is not
  // written through xWrite, so a full disk does not touch it here.
  m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xShmMap(w->real(), page, size, extend, out);
  };
  m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xShmLock(w->real(), offset, n, flags);
  };
  m.xShmBarrier = [](sqlite3_file* f) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    w->real()->pMethods->xShmBarrier(w->real());
  };
  m.xShmUnmap = [](sqlite3_file* f, int del) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xShmUnmap(w->real(), del);
  };
  m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xFetch(w->real(), o, n, out);
  };
  m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->real()->pMethods->xUnfetch(w->real(), o, p);
  };
}

TEST_F(PrefsFaultTest, AFullDiskKeepsTheWinInMemoryTellsThePlayerOnceAndSavesWhenThereIsRoom) {
  // Declared before the store opens, so its files go through this layer. It is destroyed before
  // TearDown runs, which is why its destructor closes the store itself.
  FullDisk disk;
  StoreAWin();
  Prefs::Open(file_);
  ASSERT_TRUE(Prefs::CanSave());

  disk.SetFull(true);
  Prefs::SetInt("Level.002.StarsCount", 2);
  // The change stays readable in memory, and the failure turns CanSave false until a later save
  // succeeds.
  EXPECT_FALSE(Prefs::Save());
  EXPECT_FALSE(Prefs::CanSave());
  EXPECT_EQ(Prefs::GetInt("Level.002.StarsCount"), 2);
  EXPECT_FALSE(Prefs::TakeNotices().empty());
  Prefs::SetInt("Gems", 80);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(Prefs::TakeNotices().empty()) << "told twice";
  // The log says why: the disk is full, not what the rollback after it met.
  EXPECT_EQ(LogLinesWith("full"), 1);
  EXPECT_EQ(LogLinesWith("rollback"), 0);

  disk.SetFull(false);
  // Nothing was changed since the last failure, so this save must carry what both failed ones left
  // over: the two stars and the 80 gems.
  EXPECT_TRUE(Prefs::Save());
  EXPECT_TRUE(Prefs::CanSave());
  Prefs::Close();
  // A fresh open proves that the values came from the file and not from memory.
  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("Level.001.StarsCount"), 3);
  EXPECT_EQ(Prefs::GetInt("Level.002.StarsCount"), 2);
  EXPECT_EQ(Prefs::GetInt("Gems"), 80);
}

// ---------------------------------------------------------------------------
// (c) Damage
// ---------------------------------------------------------------------------

// A store killed with a commit still in its log, then the file itself ruined.
TEST_F(PrefsFaultTest, ADamagedFileAndItsLogAreSetAsideByteForByteAndThePlayerIsToldOnce) {
  Prefs::Open(file_);
  for (int i = 0; i < 40; ++i) Prefs::SetString("note" + std::to_string(i), std::string(500, 'n'));
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  // A process of its own is needed, because a normal close would copy the log back into the file
  // and remove it. Killing itself right after the save leaves the Gems commit in the log.
  if (child == 0) {
    Prefs::Open(file_);
    Prefs::SetInt("Gems", 9);
    Prefs::Save();
    raise(SIGKILL);
  }
  waitpid(child, nullptr, 0);
  const fs::path log = file_.string() + "-wal";
  ASSERT_TRUE(fs::exists(log)) << "the kill should leave the log behind";
  {
    std::mt19937 noise(7);
    // The noise has the length of the original, so the file is ruined in content and not in size.
    // The fixed seed gives the same bytes on each run.
    std::string garbage(fs::file_size(file_), '\0');
    for (char& c : garbage) c = static_cast<char>(noise() & 0xff);
    std::ofstream(file_, std::ios::binary) << garbage;
  }
  // Both are read before the store opens, since opening moves them away.
  const std::string fileBytes = ReadBytes(file_);
  const std::string logBytes = ReadBytes(log);

  Prefs::Open(file_);
  ASSERT_TRUE(Prefs::IsOpen());
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(file_.parent_path()))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      aside.push_back(entry.path());
  // A name sorts before the same name with "-wal" added, so the database comes first and its log
  // second.
  std::sort(aside.begin(), aside.end());
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_EQ(ReadBytes(aside[0]), fileBytes);
  // The log must keep the database's new name plus "-wal", because that is how SQLite finds the
  // log of a file.
  EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
  EXPECT_EQ(ReadBytes(aside[1]), logBytes);
  EXPECT_FALSE(Prefs::TakeNotices().empty());
  EXPECT_TRUE(Prefs::TakeNotices().empty());
  EXPECT_TRUE(Prefs::CanSave());
}

TEST_F(PrefsFaultTest, ADatabaseWithoutTheStoreTableIsSetAsideNotStartedAnew) {
  fs::create_directories(file_.parent_path());
  // A sound SQLite database of some other program: it opens without error, so only the absent
  // prefs table gives it away.
  Sql(file_,
      "CREATE TABLE scores (level INTEGER, points INTEGER); INSERT INTO scores VALUES (1, 900);");
  const std::string bytes = ReadBytes(file_);

  Prefs::Open(file_);
  ASSERT_TRUE(Prefs::IsOpen());
  EXPECT_FALSE(Prefs::TakeNotices().empty());
  // One file with the mark and the original bytes is enough. The folder also holds the new store,
  // which does not match.
  bool found = false;
  for (const auto& entry : fs::directory_iterator(file_.parent_path()))
    found |= entry.path().filename().string().find(".damaged-") != std::string::npos &&
             ReadBytes(entry.path()) == bytes;
  EXPECT_TRUE(found);
}

// A pipe or a device named as the store is never opened by SQLite, which would
// wait on it or make its journal beside it: the game plays on from memory.
TEST_F(PrefsFaultTest, AStorePathThatIsNoRegularFileIsNotOpenedAndThePlayerIsTold) {
  fs::create_directories(file_.parent_path());
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  Prefs::Open(file_);
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_FALSE(Prefs::CanSave());
  EXPECT_FALSE(Prefs::TakeNotices().empty());
  Prefs::SetInt("Gems", 4);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(Prefs::GetInt("Gems"), 4);
  // The single entry is the pipe itself: no journal, no new store and nothing set aside.
  EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator{}),
            1);
  EXPECT_EQ(LogLinesWith("is a pipe, not a file"), 1);
}

// ---------------------------------------------------------------------------
// (d) A store that reads but cannot be written, a log not its own, a store
//     overwritten under the game
// ---------------------------------------------------------------------------

std::vector<fs::path> SetAside(const fs::path& folder, std::string_view mark) {
  // Looks at file names and not at the folder's path. The order is whatever the directory gives,
  // so a caller that needs one must sort.
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(mark) != std::string::npos)
      found.push_back(entry.path());
  return found;
}

// Damaged files set aside, not counting their logs.
size_t StoresSetAside(const fs::path& folder) {
  // A damaged store and its log share the mark, so the pair adds 1 and not 2.
  size_t count = 0;
  for (const fs::path& file : SetAside(folder, ".damaged-"))
    count += !file.string().ends_with("-wal");
  return count;
}

void PatchByte(const fs::path& file, std::streamoff at, char value) {
  // Opening for both reading and writing keeps the contents; an output stream alone would empty
  // the file first. One byte changes and the size stays.
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  bytes.seekp(at);
  bytes.put(value);
}

int RootPageOf(const fs::path& file, const std::string& name) {
  sqlite3* db = nullptr;
  // Stays 0 when the name is not found. SQLite numbers pages from 1, so 0 cannot be taken for a
  // real page.
  int page = 0;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(
      db, ("SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'").c_str(),
      [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = std::atoi(values[0]);
        return 0;
      },
      &page, nullptr);
  sqlite3_close(db);
  return page;
}

struct ReadsButCannotWrite {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

class PrefsHealTest : public PrefsFaultTest,
                      public ::testing::WithParamInterface<ReadsButCannotWrite> {};

// Damage that leaves the rows readable but no write possible is the file's
// fault, not the device's: the file goes aside with its log, what it held is
// written to a new store at once, and the player hears it once.
TEST_P(PrefsHealTest, IsSetAsideAndWhatItHeldIsSavedAnew) {
  StoreAWin();
  // The store is closed at this point, so the damage meets no open connection and is first seen by
  // the open below.
  GetParam().damage(file_);

  Prefs::Open(file_);
  EXPECT_TRUE(Prefs::CanSave());
  EXPECT_EQ(Prefs::GetInt("Level.001.StarsCount"), 3);
  EXPECT_EQ(Prefs::GetInt("Gems"), 77);
  // Exactly one notice, and of this kind: the player learns that the progress was saved anew, not
  // that saving is impossible.
  EXPECT_EQ(Prefs::TakeNotices(), std::vector{Prefs::Notice::SavedAnew});
  EXPECT_EQ(StoresSetAside(file_.parent_path()), 1u);
  Prefs::SetInt("Level.002.StarsCount", 2);
  EXPECT_TRUE(Prefs::Save());
  Prefs::Close();

  // The new store must be a sound database in its own right, and the next start must treat it as
  // an ordinary one.
  EXPECT_EQ(IntegrityOf(file_), "ok");
  Prefs::Open(file_);
  EXPECT_TRUE(Prefs::TakeNotices().empty()) << "told at every start";
  EXPECT_EQ(Prefs::GetInt("Gems"), 77);
  EXPECT_EQ(Prefs::GetInt("Level.002.StarsCount"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Store, PrefsHealTest,
    ::testing::Values(
        // The header's write version above 2: SQLite opens it read-only.
        ReadsButCannotWrite{"WriteVersionOfTheHeader",
                            [](const fs::path& file) { PatchByte(file, 18, 3); }},
        // The key's index page broken: the table reads, a save fails.
        ReadsButCannotWrite{"DamagedIndexPage",
                            [](const fs::path& file) {
                              // SQLite itself gives this name to the index it makes for the key of
                              // the prefs table.
                              const int page = RootPageOf(file, "sqlite_autoindex_prefs_1");
                              // Page 1 holds the file header, and 0 means that the index was not
                              // found.
                              ASSERT_GT(page, 1);
                              // Pages are 4096 bytes and counted from 1, so page 3 starts at byte
                              // 8192. The first byte of such a page states its kind, and 7 is not
                              // one SQLite knows.
                              PatchByte(file, (page - 1) * 4096, 0x07);
                            }},
        ReadsButCannotWrite{"TableWithoutItsKey",
                            [](const fs::path& file) {
                              // The rows survive, but the key column is no longer unique.
                              Sql(file,
                                  "ALTER TABLE prefs RENAME TO old; CREATE TABLE prefs (key TEXT, "
                                  "type INTEGER, value); INSERT INTO prefs SELECT * FROM old; "
                                  "DROP TABLE old;");
                            }},
        ReadsButCannotWrite{"TableAsAView",
                            [](const fs::path& file) {
                              // Reading through the view gives the same rows, while SQLite refuses
                              // to insert into a view that has no trigger for it.
                              Sql(file,
                                  "ALTER TABLE prefs RENAME TO kept; CREATE VIEW prefs AS SELECT "
                                  "* FROM kept;");
                            }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A run on a read-only store leaves its log and index read-only; once the file
// is writable again, so is the store, and the log's commits are kept.
TEST_F(PrefsFaultTest, ReadOnlySideFilesLeftByAReadOnlyRunDoNotStopSaving) {
  fs::permissions(dir_, fs::perms::all);
  fs::create_directories(file_.parent_path());
  // The child may run as another user and has to create the store here.
  fs::permissions(file_.parent_path(), fs::perms::all);
  const bool saves = AsOrdinaryUser([this] {
    Prefs::Open(file_);
    Prefs::SetInt("Gems", 77);
    bool ok = Prefs::Save();
    // The log as a killed run leaves it, with the win only there.
    std::error_code error;
    // Copied while the store is open, because closing it takes both files away.
    for (const char* side : {"-wal", "-shm"})
      fs::copy_file(file_.string() + side, file_.string() + side + ".kept", error);
    Prefs::Close();
    for (const char* side : {"-wal", "-shm"}) {
      // Puts the kept copies where a killed run would have left them, now readable by their owner
      // but not writable.
      fs::rename(file_.string() + side + ".kept", file_.string() + side, error);
      fs::permissions(file_.string() + side, fs::perms::owner_read, error);
    }
    ok = ok && !error;
    Prefs::Open(file_);
    ok = ok && Prefs::CanSave() && Prefs::GetInt("Gems") == 77;
    Prefs::SetInt("Gems", 78);
    ok = ok && Prefs::Save();
    Prefs::Close();
    // The second reopening shows that 78 reached the disk and was not merely held in memory.
    Prefs::Open(file_);
    ok = ok && Prefs::GetInt("Gems") == 78;
    Prefs::Close();
    return ok;
  });
  EXPECT_TRUE(saves);
}

// The store's own process is killed after a save: its log holds the last commit.
void KillAfterSaving(const fs::path& file, const std::string& key, int value) {
  // The caller must have closed the store first, so that the child opens its own connection
  // instead of inheriting one.
  const pid_t child = fork();
  if (child == 0) {
    Prefs::Open(file);
    Prefs::SetInt(key, value);
    Prefs::Save();
    raise(SIGKILL);
  }
  waitpid(child, nullptr, 0);
}

struct StrangeLog {
  const char* name;
  // Leaves beside file_ a log that is not the file's, and its content in other.
  std::function<void(const fs::path& file, const fs::path& other)> make;
};

class PrefsForeignLogTest : public PrefsFaultTest,
                            public ::testing::WithParamInterface<StrangeLog> {};

// SQLite would lay such a log's pages over the file: the stars, score and gems
// of another store, or of another time. It is set aside before anything opens.
TEST_P(PrefsForeignLogTest, IsSetAsideAndTheStoreKeepsItsOwn) {
  StoreAWin();
  GetParam().make(file_, dir_ / "other" / "progress.db");
  // Without a log in place the rest would pass and prove nothing.
  ASSERT_TRUE(fs::exists(file_.string() + "-wal"));

  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("Gems"), 77);
  EXPECT_EQ(Prefs::GetInt("Level.001.StarsCount"), 3);
  // In both cases this key was written after the store's own state, or in another store. Finding
  // it would mean that pages of the log were read.
  EXPECT_FALSE(Prefs::HasKey("Other"));
  EXPECT_EQ(SetAside(file_.parent_path(), "-foreign-wal").size(), 1u);
  EXPECT_EQ(LogLinesWith("is not its own"), 1);
  EXPECT_TRUE(Prefs::Save());
  Prefs::Close();
  EXPECT_EQ(IntegrityOf(file_), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Store, PrefsForeignLogTest,
    ::testing::Values(StrangeLog{"AnotherStoresLog",
                                 [](const fs::path& file, const fs::path& other) {
                                   // The other store holds 5 gems and its log Other = 999, so
                                   // mixing the two would show in either value.
                                   Prefs::Open(other);
                                   Prefs::SetInt("Gems", 5);
                                   Prefs::Save();
                                   Prefs::Close();
                                   KillAfterSaving(other, "Other", 999);
                                   fs::copy_file(other.string() + "-wal", file.string() + "-wal");
                                 }},
                      // A copy of the file put back under the log of later commits.
                      StrangeLog{"TheLogOfLaterCommits",
                                 [](const fs::path& file, const fs::path& other) {
                                   fs::create_directories(other.parent_path());
                                   // Keeps the file as it was before Other existed. Once the log
                                   // holds Other = 3, this older copy is put back beneath it.
                                   fs::copy_file(file, other);
                                   Prefs::Open(file);
                                   Prefs::SetInt("Other", 1);
                                   Prefs::Save();
                                   Prefs::SetInt("Other", 2);
                                   Prefs::Save();
                                   // Closing moves the first two commits into the file and starts
                                   // the killed run with a new log, so file and copy have truly
                                   // parted.
                                   Prefs::Close();
                                   KillAfterSaving(file, "Other", 3);
                                   fs::copy_file(other, file, fs::copy_options::overwrite_existing);
                                 }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Garbage written over the file under the running game: this run's progress,
// and all it read at the start, go to a new store at once.
TEST_F(PrefsFaultTest, AStoreOverwrittenWhileTheGameRunsIsWrittenAnewAtTheNextSave) {
  StoreAWin();
  Prefs::Open(file_);
  Prefs::SetInt("Level.002.StarsCount", 1);
  ASSERT_TRUE(Prefs::Save());
  // The connection is still open and its values are in memory, so the ruin can first be noticed by
  // the next save.
  WriteBytes(file_, std::string(8192, '\x5a'));

  Prefs::SetInt("Gems", 80);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::TakeNotices(), std::vector{Prefs::Notice::SavedAnew});
  EXPECT_EQ(StoresSetAside(file_.parent_path()), 1u);
  Prefs::Close();
  EXPECT_EQ(IntegrityOf(file_), "ok");
  Prefs::Open(file_);
  EXPECT_TRUE(Prefs::TakeNotices().empty());
  // This value came from the earlier session and was not changed in this one, so it is kept just
  // because the whole content read at the start is written out.
  EXPECT_EQ(Prefs::GetInt("Level.001.StarsCount"), 3);
  EXPECT_EQ(Prefs::GetInt("Level.002.StarsCount"), 1);
  EXPECT_EQ(Prefs::GetInt("Gems"), 80);
}

// A first start finds no file, and that must not be mistaken for a lost or damaged store.
TEST_F(PrefsFaultTest, AFreshStoreTellsThePlayerNothing) {
  Prefs::Open(file_);
  EXPECT_TRUE(Prefs::CanSave());
  EXPECT_TRUE(Prefs::TakeNotices().empty());
}

// ---------------------------------------------------------------------------
// (d) Values beyond an integer
// ---------------------------------------------------------------------------

struct StoredInteger {
  const char* name;
  // Wider than int, so that it can hold values the game cannot; read is what GetInt must give for
  // it.
  long long stored;
  int read;
};

class PrefsWideIntegerTest : public PrefsFaultTest,
                             public ::testing::WithParamInterface<StoredInteger> {};

TEST_P(PrefsWideIntegerTest, IsHeldAtTheNearestEndWithOneLogLine) {
  StoreAWin();
  // Written with a separate connection while the store is closed, because SetInt could not store a
  // number this wide.
  Sql(file_,
      "UPDATE prefs SET value = " + std::to_string(GetParam().stored) + " WHERE key = 'Gems'");
  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("Gems"), GetParam().read);
  // A line is due only when the value had to be changed: 2147483648 reads as 2147483647 and is
  // logged, while 2147483647 fits and leaves no line.
  EXPECT_EQ(LogLinesWith("\"Gems\""), GetParam().stored == GetParam().read ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsWideIntegerTest,
                         ::testing::Values(StoredInteger{"JustAboveTheTop", 2147483648LL, INT_MAX},
                                           StoredInteger{"TenDigits", 9999999999LL, INT_MAX},
                                           StoredInteger{"BelowTheBottom", -2147483649LL, INT_MIN},
                                           StoredInteger{"TheTopItself", 2147483647LL, INT_MAX}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrefsFaultTest, AValueOfAnotherTypeReadsAsTheDefaultWithOneLogLine) {
  StoreAWin();
  Sql(file_, "INSERT INTO prefs (key, type, value) VALUES ('Lauched', 2, 'yes')");
  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("Lauched"), 0);
  // Read a second time to show that the complaint is not repeated with each read.
  EXPECT_EQ(Prefs::GetInt("Lauched"), 0);
  EXPECT_EQ(LogLinesWith("\"Lauched\""), 1);
}

// ---------------------------------------------------------------------------
// Saves never wait for the disk
// ---------------------------------------------------------------------------

TEST_F(PrefsFaultTest, AtAQuietMomentTheLogIsCopiedBackBesideTheGameAndNothingIsLost) {
  Prefs::Open(file_);
  // Commits go to the log, so the main file keeps this size until the log is copied back. That
  // makes its size the sign the test watches for.
  const auto emptySize = fs::file_size(file_);
  for (int i = 1; i <= 300; ++i) {
    Prefs::SetInt("count", i);
    Prefs::SetString("note" + std::to_string(i), std::string(300, 'c'));
    ASSERT_TRUE(Prefs::Save());
  }
  // By default SQLite copies the log back inside a commit once it is long enough, which would make
  // that save wait for the disk.
  EXPECT_EQ(fs::file_size(file_), emptySize) << "a save copied the log back itself";
  Prefs::CheckpointSoon();
  // The copy runs beside the game, and saves go on meanwhile.
  for (int i = 301; i <= 400; ++i) {
    // Saves made while the copy may be running must succeed too, and not be turned away by its
    // locks.
    Prefs::SetInt("count", i);
    ASSERT_TRUE(Prefs::Save());
  }
  // Generous: a busy machine can keep the copying thread waiting for seconds.
  for (int wait = 0; wait < 3000 && fs::file_size(file_) == emptySize; ++wait) usleep(10000);
  // The loop above ends as soon as the file grows, and gives up after 3000 waits of 10 ms, about
  // 30 seconds.
  EXPECT_GT(fs::file_size(file_), emptySize) << "the log was never copied back";
  Prefs::Close();
  EXPECT_EQ(IntegrityOf(file_), "ok");
  Prefs::Open(file_);
  // 400 was saved after the copy was asked for and note300 before it, so both sides of that moment
  // are checked.
  EXPECT_EQ(Prefs::GetInt("count"), 400);
  EXPECT_EQ(Prefs::GetString("note300"), std::string(300, 'c'));
}

}  // namespace
}  // namespace platform
