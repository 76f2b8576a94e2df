#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The simulator's command line:
//   --level-file PATH [--seed N] [--shots LIST] [--max-frames N]
struct SimOptions {
  static constexpr uint32_t kDefaultSeed = 1;
  // Ten minutes of play at 60 frames a second.
  static constexpr int kDefaultMaxFrames = 36000;

  std::string levelFile;
  uint32_t seed = kDefaultSeed;
  std::string shots;
  int maxFrames = kDefaultMaxFrames;

  // The arguments after the program name; nothing, with one line in `error`,
  // on an unknown flag, a missing or bad value, or no --level-file.
  static std::optional<SimOptions> Parse(const std::vector<std::string_view>& args,
                                         std::string& error);
};
