#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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
// Before Open (or after Close, or when the file cannot be opened at all) the
// store lives in memory only: everything works and Save() returns true, but
// nothing outlives the process. Open replaces whatever was in memory.
//
// Keys are typed: reading a key with the getter of another type gives the
// default, as if the key were absent. Main thread only.
class Prefs {
 public:
  // Opens or creates the store at file, creating its folders. A file that is
  // not a readable store is moved aside to "<file>.damaged-<unix seconds>"
  // (one log line) and a fresh empty store takes its place.
  static void Open(const std::filesystem::path& file);
  // Writes not yet saved are dropped; the store is then empty and in memory only.
  static void Close();
  static bool IsOpen();
  // $XDG_DATA_HOME/popsling/progress.db, else $HOME/.local/share/popsling/progress.db.
  static std::filesystem::path DefaultPath();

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
  static bool Save();
};

}  // namespace platform
