/*
 * Loads a level text and vets it before play. The file is read whole under a size cap, then passed
 * once through the level reader, whose result serves only as a verdict: the caller gets the raw
 * text, with a level number taken from the file name.
 */
#include "sim/LevelFile.h"

#include <charconv>
#include <utility>

#include "levels/LevelTextReader.h"
#include "platform/Log.h"
#include "platform/ReadRegularFile.h"

std::optional<LevelFile> LevelFile::Load(const std::filesystem::path& path, std::string& error) {
  std::string why;
  std::optional<std::string> text = platform::ReadRegularFile(path, kMaxBytes, why);
  if (!text) {
    error = "level file \"" + path.string() + "\" " + why;
    return std::nullopt;
  }

  LevelFile level;
  level.text = std::move(*text);
  level.level = LevelNumberOf(path);
  // The reader logs its verdict; we pass it on as our own single line.
  platform::SetLogSink([](std::string_view) {});
  const LevelTextResult result = LevelTextReader::Read(level.text, path.string());
  // Reset before the verdict is tested, so the rejecting return cannot leave the silent sink in
  // place.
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
  // Parsing must consume the whole stem: "12" gives 12, while "12b", "0" and a number too large
  // for int all give 1.
  const bool plainNumber =
      !stem.empty() && failure == std::errc{} && end == stem.data() + stem.size() && stem[0] != '-';
  return plainNumber && number > 0 ? number : 1;
}
