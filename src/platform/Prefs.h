#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The player's saved state: integers, floats and texts by key.
//
// Reads come from memory (loaded at Open); writes land in memory and are seen
// by reads at once, but reach the file only at Save(), all in one SQLite
// transaction. The file runs in WAL mode with synchronous NORMAL: a finished
// Save survives the app being killed at any moment and costs a few tens of
// microseconds, so the game may save after every change on the main thread.
// Only a power cut can take the last commits.
//
// Before Open (or after Close) the store lives in memory only: everything works
// and Save() returns true, but nothing outlives the process. Open replaces
// whatever was in memory. A file that can be read but not written is shown
// read-only (CanSave() is false). The write-ahead log is copied back into the
// file by a thread of its own, so no save waits for the disk.
//
// Keys are typed: reading a key with the getter of another type gives the
// default, as if the key were absent. Main thread only.
class Prefs {
 public:
  // Opens or creates the store at file, creating its folders. A file that is
  // not a readable store, or fails SQLite's quick check, is moved aside
  // untouched, with its log, to "<file>.damaged-<unix seconds>" (one log line,
  // a notice for the player) and a fresh store takes its place, holding
  // whatever rows still read. A store that reads but cannot be written while
  // the device could write it (damage, a table not ours) is handled the same,
  // at the start or at a save, and so is one overwritten under the game. A
  // log beside the file that is not its own (another store's, or of commits
  // after a copy of the file put back) is set aside before SQLite reads it.
  static void Open(const std::filesystem::path& file);
  // Writes not yet saved are dropped; the store is then empty and in memory only.
  static void Close();
  static bool IsOpen();
  // The app's store in the user's data folder: $XDG_DATA_HOME/<relative>,
  // else <home>/.local/share/<relative> (HOME, else the user's home from the
  // system's user list). The app names `relative`.
  static std::filesystem::path DefaultPath(const std::filesystem::path& relative);
  // Why a path can hold no store, ending a sentence about it ("is a device, not
  // a file", "is in a folder that cannot be written"); "" when it can: a regular
  // file, or a new one in a folder that exists and can be written, or can be made.
  static std::string UnusablePath(const std::filesystem::path& file);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Commits every change since the last Save in one transaction. On failure
  // logs one line, returns false and keeps the changes for the next Save.
  // A store file deleted while the game runs is written again in full.
  static bool Save();

  // False once the store cannot be written (read-only file or folder, full
  // disk): reads show what was stored, writes stay in memory and every later
  // Save tries again.
  static bool CanSave();
  // The engine calls this at the end of every frame. From the first call on,
  // saving again only keys already committed in the frame under way (a
  // count-up) is one write at the frame's end, and changes that found the
  // file locked by another process are written once the lock is free.
  static void EndOfFrame();
  // What the player is to be told about the store, each once.
  enum class Notice {
    // A store that could not be read was set aside; the game started afresh.
    StartedAfresh,
    // A store found damaged while playing was set aside, and everything the
    // game held was written to a new one.
    SavedAnew,
    // Progress cannot be saved right now.
    CannotSave,
  };
  // The news not yet told, oldest first, as it stands now: "cannot be saved"
  // is left out (and told again when it happens again) once saving works.
  static std::vector<Notice> TakeNotices();
  // A quiet moment (a scene change, the app paused): the write-ahead log is
  // copied back into the file now, beside the game, not in the middle of play.
  static void CheckpointSoon();
  // For callers that find a stored value of the wrong type or out of range:
  // one log line per key.
  static void ReportBadValue(std::string_view key, std::string_view what);

 private:
  static bool Reconnect();
  static bool Commit();
  static bool RepeatsThisFrame();
  static bool Heal(const std::string& reason);
  static bool SaveFailed(std::string_view what);
};

}  // namespace platform
