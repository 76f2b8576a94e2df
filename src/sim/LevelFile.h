#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// A level text the simulator was given, read and checked before any scene is
// built, so a bad file is refused with one line instead of a trip to the map.
struct LevelFile {
  std::string text;
  // "7.txt" plays as level 7 (its stars and score keys); any other name as 1.
  int level = 1;

  // Nothing, with one line in `error`, when the file cannot be read or the
  // level reader rejects it.
  static std::optional<LevelFile> Load(const std::filesystem::path& path, std::string& error);

 private:
  // A level is under a kilobyte; the cap only stops a pipe or an endless file.
  static constexpr size_t kMaxBytes = 64 * 1024;
  static int LevelNumberOf(const std::filesystem::path& path);
};
