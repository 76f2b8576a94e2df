/*
 * Exercises the Prefs key-value store end to end: typed values, deletes, batching of saves within
 * a frame, lock contention, a killed process and damaged files. The store is reached through
 * static calls and so is shared by the whole process; the fixture gives each test its own folder
 * and closes the store afterwards. Persistence is checked by saving, closing and opening again, so
 * that the later read comes from the file and not from memory. Where the number or moment of
 * commits matters, a separate SQLite connection reads the file while the store stays open.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may go stale when setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means the variable is to be absent during the test, which differs from being
    // set to "".
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  // Empty when the variable was not set before, so the destructor removes it instead of leaving an
  // empty value.
  std::optional<std::string> old_;
};

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempFolder("popsling-prefs");
    // The "nested" folder is not created here, so tests that open this path directly also check
    // that Open makes missing parent folders.
    file_ = dir_ / "nested" / "progress.db";
  }
  void TearDown() override {
    // Closed before the folder goes, and so that no open store leaks into the next test.
    Prefs::Close();
    RemoveTempFolder(dir_);
  }
  // Close drops whatever was not saved, so reads after this show only what reached the file. A
  // failed ASSERT here leaves this helper, not the calling test.
  void Reopen() {
    Prefs::Close();
    Prefs::Open(file_);
    ASSERT_TRUE(Prefs::IsOpen());
  }
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> found;
    // Skips "-wal" companions, so one store set aside counts once. The parent folder must exist,
    // or the iterator throws.
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
      if (entry.path().filename().string().starts_with("progress.db.damaged-") &&
          !entry.path().string().ends_with("-wal"))
        found.push_back(entry.path());
    return found;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefsTest, ValuesOfEveryTypeSurviveReopening) {
  Prefs::Open(file_);
  ASSERT_TRUE(Prefs::IsOpen());
  Prefs::SetInt("level", 37);
  // The smallest int, written as a subtraction because 2147483648 itself does not fit in an int.
  Prefs::SetInt("negative", -2147483647 - 1);
  Prefs::SetFloat("volume", 0.1f);
  Prefs::SetString("name", "Pöp 'sling'; DROP TABLE prefs; --");
  // The explicit length 3 keeps the nul and the "b"; without it the string would end after "a".
  Prefs::SetString("with nul", std::string("a\0b", 3));
  Prefs::SetString("", "empty key");
  ASSERT_TRUE(Prefs::Save());

  Reopen();
  EXPECT_EQ(Prefs::GetInt("level"), 37);
  EXPECT_EQ(Prefs::GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Prefs::GetString("name"), "Pöp 'sling'; DROP TABLE prefs; --");
  EXPECT_EQ(Prefs::GetString("with nul"), std::string("a\0b", 3));
  EXPECT_EQ(Prefs::GetString(""), "empty key");
}

TEST_F(PrefsTest, OverwritingAKeyCanChangeItsType) {
  Prefs::Open(file_);
  Prefs::SetInt("score", 5);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetString("score", "five");
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::GetString("score"), "five");
  // The earlier int 5 must be gone, not merely hidden by the string, so the default -1 comes back.
  EXPECT_EQ(Prefs::GetInt("score", -1), -1);
}

TEST_F(PrefsTest, AbsentOrOtherTypedKeysGiveTheDefault) {
  Prefs::Open(file_);
  EXPECT_EQ(Prefs::GetInt("missing"), 0);
  EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
  EXPECT_EQ(Prefs::GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("missing", "none"), "none");
  EXPECT_FALSE(Prefs::HasKey("missing"));

  Prefs::SetString("text", "12");
  Prefs::SetInt("whole", 3);
  // No conversion between types: "12" is not read as a number, nor the int 3 as 3.0.
  EXPECT_EQ(Prefs::GetInt("text", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("whole", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetString("whole", "d"), "d");
}

TEST_F(PrefsTest, WritesAreReadableBeforeSaveButDroppedByClose) {
  Prefs::Open(file_);
  Prefs::SetInt("kept", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("unsaved", 2);
  Prefs::SetInt("kept", 10);
  EXPECT_EQ(Prefs::GetInt("unsaved"), 2);
  EXPECT_EQ(Prefs::GetInt("kept"), 10);

  Reopen();
  EXPECT_FALSE(Prefs::HasKey("unsaved"));
  EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

TEST_F(PrefsTest, DeletesReachTheFileOnSave) {
  Prefs::Open(file_);
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  ASSERT_TRUE(Prefs::Save());

  Prefs::DeleteKey("a");
  // Deleting an absent key is allowed and must not make the save below fail.
  Prefs::DeleteKey("never there");
  EXPECT_FALSE(Prefs::HasKey("a"));
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_TRUE(Prefs::HasKey("b"));

  // A key set after DeleteAll must survive the same save.
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("b"));
  Prefs::SetInt("c", 3);
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_EQ(Prefs::GetInt("c"), 3);
}

TEST_F(PrefsTest, SetThenDeleteBeforeSaveLeavesNothing) {
  Prefs::Open(file_);
  Prefs::SetInt("x", 1);
  ASSERT_TRUE(Prefs::Save());
  // "x" is already in the file, so its delete must replace the pending 2 and still be written; "y"
  // was only ever pending, so its delete must cancel the insert.
  Prefs::SetInt("x", 2);
  Prefs::DeleteKey("x");
  Prefs::SetInt("y", 1);
  Prefs::DeleteKey("y");
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("x"));
  EXPECT_FALSE(Prefs::HasKey("y"));
}

TEST_F(PrefsTest, FailedSaveKeepsChangesForTheNextSave) {
  Prefs::Open(file_);
  ASSERT_TRUE(Prefs::IsOpen());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock without changing anything, which is enough to make
  // the store's save fail.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  Prefs::SetInt("stars", 3);
  EXPECT_FALSE(Prefs::Save());  // the file is locked by the other connection
  EXPECT_EQ(Prefs::GetInt("stars"), 3);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Nothing is set again before this save, so the 3 can only come from the changes kept after the
  // failure.
  EXPECT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::GetInt("stars"), 3);
}

// What another connection reads from the file: one integer of SQL.
int ReadFromFile(const std::filesystem::path& file, const std::string& sql) {
  // Opens its own read-only connection, so it sees committed data only. The result stays -1 if the
  // query fails, gives no row or gives NULL.
  sqlite3* db = nullptr;
  int value = -1;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
        return 0;
      },
      &value, nullptr);
  sqlite3_close(db);
  return value;
}

// The store's commits, as counted in its header.
int CommitsIn(const std::filesystem::path& file) {
  return ReadFromFile(file, "PRAGMA user_version");
}

// Another process holding the write lock makes no frame wait: the save keeps
// its changes, later saves of the frame do not even try, and once the lock is
// let go the changes reach the file at a frame's end with no save asked again.
TEST_F(PrefsTest, ALockHeldByAnotherConnectionIsWaitedForOffTheFrame) {
  Prefs::Open(file_);
  Prefs::EndOfFrame();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Readers are not shut out by the other connection's pending write lock, so the count can be
  // taken now.
  const int before = CommitsIn(file_);

  Prefs::SetInt("Gems", 9);
  EXPECT_FALSE(Prefs::Save());
  for (int i = 0; i < 66; ++i) {
    Prefs::SetInt("Score12", i);
    EXPECT_FALSE(Prefs::Save());
  }
  Prefs::EndOfFrame();
  EXPECT_EQ(Prefs::GetInt("Gems"), 9);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Frames go on; the game asks for no save.
  for (int frame = 0; frame < 300 && CommitsIn(file_) == before; ++frame) {
    // Each turn ends a frame and sleeps 10 ms, so the loop gives up after about 3 seconds, or
    // stops as soon as a commit shows.
    Prefs::EndOfFrame();
    usleep(10000);
  }
  // "Gems" and all 66 values of "Score12" arrive in one commit; the last value, from i = 65, wins.
  EXPECT_EQ(CommitsIn(file_), before + 1);
  EXPECT_EQ(ReadFromFile(file_, "SELECT value FROM prefs WHERE key = 'Gems'"), 9);
  EXPECT_EQ(ReadFromFile(file_, "SELECT value FROM prefs WHERE key = 'Score12'"), 65);
}

// A count-up saves the same keys many times in one frame: the first is written
// at once, the rest are one write at the frame's end; another key goes at once.
TEST_F(PrefsTest, ABurstOfSavesOfTheSameKeysInOneFrameIsOneMoreWrite) {
  Prefs::Open(file_);
  Prefs::EndOfFrame();
  const int before = CommitsIn(file_);
  for (int score = 1; score <= 67; ++score) {
    Prefs::SetInt("Score12", score * 10);
    EXPECT_TRUE(Prefs::Save());
  }
  // Only the first save, with 10, has been committed. The other 66 returned true yet are still
  // held, so the file lags behind the 670 in memory.
  EXPECT_EQ(CommitsIn(file_), before + 1);
  EXPECT_EQ(ReadFromFile(file_, "SELECT value FROM prefs WHERE key = 'Score12'"), 10);
  Prefs::SetInt("Lifes", 4);
  EXPECT_TRUE(Prefs::Save());
  // The write for "Lifes" takes the held "Score12" along: one commit stores both 4 and 670.
  EXPECT_EQ(CommitsIn(file_), before + 2) << "a new key is written at once";
  EXPECT_EQ(ReadFromFile(file_, "SELECT value FROM prefs WHERE key = 'Score12'"), 670);

  // "Lifes" was already written in this frame, so this save is held until EndOfFrame makes the
  // third commit.
  Prefs::SetInt("Lifes", 3);
  EXPECT_TRUE(Prefs::Save());
  Prefs::EndOfFrame();
  EXPECT_EQ(CommitsIn(file_), before + 3);
  EXPECT_EQ(ReadFromFile(file_, "SELECT value FROM prefs WHERE key = 'Lifes'"), 3);
}

TEST_F(PrefsTest, SavedWriteSurvivesAKillAndUnsavedOneDoesNot) {
  // Forked before the store is opened, since an SQLite connection must not be carried across a
  // fork.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No gtest asserts here: the child only writes and dies.
    Prefs::Open(file_);
    Prefs::SetInt("a", 1);
    Prefs::Save();
    Prefs::SetInt("b", 2);
    // SIGKILL cannot be caught, so neither Close nor any destructor runs and only what Save
    // already did can remain.
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  // Waiting for the child ensures it is dead, and its file locks released, before the parent opens
  // the same file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  Prefs::Open(file_);
  ASSERT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_FALSE(Prefs::HasKey("b"));
}

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string RandomBytes(size_t count) {
  std::mt19937 bytes(1234);
  std::string out(count, '\0');
  for (char& c : out) c = static_cast<char>(bytes() & 0xff);
  return out;
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Explicit lengths keep the embedded nuls: 18 is 15 letters, a nul and two more bytes, while 16
  // stops right after the first nul.
  const Case cases[] = {
      {"random bytes", RandomBytes(4096)},
      {"a text file", "level=12\nstars=3\n"},
      {"a truncated header", std::string("SQLite format 3\0\x10\x00", 18)},
      {"a header followed by garbage", std::string("SQLite format 3\0", 16) + RandomBytes(8000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with an empty folder, as a copy left by the previous one would break the
    // count of 1. The Close at the end of the loop lets go of the files first.
    fs::remove_all(dir_);
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, c.bytes);

    Prefs::Open(file_);
    ASSERT_TRUE(Prefs::IsOpen());
    const auto aside = DamagedCopies();
    ASSERT_EQ(aside.size(), 1u);
    // The damaged file must be kept byte for byte, not repaired or cut short.
    EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
    EXPECT_EQ(Prefs::GetInt("level", 1), 1);

    Prefs::SetInt("level", 2);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    // Still one copy: opening the fresh store again must not set it aside too.
    EXPECT_EQ(DamagedCopies().size(), 1u);
    Prefs::Close();
  }
}

TEST_F(PrefsTest, DatabaseOfAnotherShapeIsSetAside) {
  // A sound SQLite file, but not one of ours.
  fs::create_directories(file_.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  // The table has the expected name but other columns, so finding a table called "prefs" is not
  // enough to accept the file.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (x); INSERT INTO prefs VALUES (1);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  Prefs::Open(file_);
  ASSERT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(DamagedCopies().size(), 1u);
  Prefs::SetInt("level", 5);
  ASSERT_TRUE(Prefs::Save());
  Reopen();
  EXPECT_EQ(Prefs::GetInt("level"), 5);
}

TEST_F(PrefsTest, WithoutOpenTheStoreWorksInMemory) {
  // Holds only because every fixture test closes the store in TearDown.
  ASSERT_FALSE(Prefs::IsOpen());
  Prefs::SetFloat("speed", 2.5f);
  EXPECT_EQ(Prefs::GetFloat("speed"), 2.5f);
  EXPECT_TRUE(Prefs::Save());

  // Opening a file replaces what was only in memory.
  Prefs::Open(file_);
  EXPECT_FALSE(Prefs::HasKey("speed"));
}

TEST_F(PrefsTest, DefaultPathFollowsXdgThenHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Prefs::DefaultPath("game/store.db"), fs::path("/data/xdg/game/store.db"));
  }
  // Unset, empty and relative values all fall back to HOME. The cast gives the list one element
  // type; a bare nullptr would stop it from being deduced.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", unusable);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Prefs::DefaultPath("game/store.db"),
              fs::path("/home/player/.local/share/game/store.db"))
        << (unusable ? unusable : "(unset)");
  }
}

}  // namespace
}  // namespace platform
