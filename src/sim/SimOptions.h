#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The simulator's command line:
//   --level-file PATH [--seed N] [--shots LIST | --bot] [--max-frames N] [--timing]
struct SimOptions {
  static constexpr uint32_t kDefaultSeed = 1;
  // Ten minutes of play at 60 frames a second.
  static constexpr int kDefaultMaxFrames = 36000;

  std::string levelFile;
  uint32_t seed = kDefaultSeed;
  std::string shots;
  // The built-in bot aims every shot; no shot list goes with it.
  bool bot = false;
  int maxFrames = kDefaultMaxFrames;
  // The report adds the frame step's and the level build's wall-clock times.
  bool timing = false;

  // The arguments after the program name; nothing, with one line in `error`,
  // on an unknown flag, a missing or bad value, no --level-file, or
  // both --shots and --bot.
  static std::optional<SimOptions> Parse(const std::vector<std::string_view>& args,
                                         std::string& error);
};
