#pragma once

#include <optional>
#include <string>

// A short notice for the player carried across a scene load, e.g. why a
// level could not be opened. The map takes it and shows it once.
class LevelNotice {
 public:
  static void Post(std::string text);
  // The posted notice, once; none when there is none.
  static std::optional<std::string> Take();
  static bool HasNotice();
  // What the next screen tells: the posted notice and the store's news as they
  // stand now, a line each; none when there is nothing to tell.
  static std::optional<std::string> TakeForScreen();

 private:
  static inline std::optional<std::string> notice_;
};
