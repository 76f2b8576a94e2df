/*
 * Reads a level file whole, runs the level reader over the text as a check only, and keeps the
 * text with a level number taken from the file name. Each failure returns nothing and sets the
 * error.
 */
#include "sim/LevelFile.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "levels/LevelTextReader.h"
#include "platform/Log.h"

std::optional<LevelFile> LevelFile::Load(const std::filesystem::path& path, std::string& error) {
  std::error_code ignored;
  std::ifstream file(path, std::ios::binary);
  // A directory can open as a stream without an error on some systems, so it is ruled out
  // separately.
  if (!file || std::filesystem::is_directory(path, ignored)) {
    error = "cannot read level file \"" + path.string() + "\"";
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) {
    error = "cannot read level file \"" + path.string() + "\"";
    return std::nullopt;
  }

  LevelFile level;
  level.text = contents.str();
  level.level = LevelNumberOf(path);
  // The reader logs its verdict; we pass it on as our own single line.
  platform::SetLogSink([](std::string_view) {});
  const LevelTextResult result = LevelTextReader::Read(level.text, path.string());
  platform::SetLogSink({});
  if (!result.ok) {
    error = result.error;
    return std::nullopt;
  }
  return level;
}

int LevelFile::LevelNumberOf(const std::filesystem::path& path) {
  const std::string stem = path.stem().string();
  int number = 0;
  auto [end, failure] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
  // The parse must use up the whole name: "7b" stops after the 7 and plays as level 1, as do "-3",
  // "0" and a number too large for int.
  const bool plainNumber =
      !stem.empty() && failure == std::errc{} && end == stem.data() + stem.size() && stem[0] != '-';
  return plainNumber && number > 0 ? number : 1;
}
