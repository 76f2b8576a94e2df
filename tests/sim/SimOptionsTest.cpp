/*
 * Checks how the simulator's command line turns into options or into a refusal. Each test hands
 * SimOptions::Parse a list of arguments without a program name, plus a string for the error; a
 * filled optional means they were accepted, an empty one that they were refused. The refusals
 * share one parameterised test over a table of named argument lists, so a new bad case needs only
 * a new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sim/SimOptions.h"

namespace {

using Args = std::vector<std::string_view>;

TEST(SimOptions, ReadsEveryFlagInAnyOrder) {
  std::string error;
  const auto options = SimOptions::Parse(
      {"--shots", "1,2 cell:0,3", "--max-frames", "500", "--seed", "42", "--level-file", "a.txt"},
      error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->levelFile, "a.txt");
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->shots, "1,2 cell:0,3");
  EXPECT_EQ(options->maxFrames, 500);
}

TEST(SimOptions, DefaultsGiveARepeatableBoundedRun) {
  std::string error;
  const auto options = SimOptions::Parse({"--level-file", "a.txt"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->seed, SimOptions::kDefaultSeed);
  // The literal pins the default itself, so changing it fails here, while the seed above is
  // compared with its own constant and may change freely.
  EXPECT_EQ(options->maxFrames, 36000);
  EXPECT_TRUE(options->shots.empty());
}

TEST(SimOptions, BotStandsAloneWithoutAValue) {
  std::string error;
  // Another flag follows --bot directly: a parser that took a value for it would swallow
  // --level-file and then meet a.txt as a stray value.
  const auto options = SimOptions::Parse({"--bot", "--level-file", "a.txt", "--seed", "7"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_TRUE(options->bot);
  EXPECT_EQ(options->levelFile, "a.txt");
  EXPECT_EQ(options->seed, 7u);
}

struct BadArgs {
  const char* name;
  Args args;
};

class SimOptionsRefuse : public ::testing::TestWithParam<BadArgs> {};

TEST_P(SimOptionsRefuse, WithOneLine) {
  std::string error;
  EXPECT_FALSE(SimOptions::Parse(GetParam().args, error).has_value());
  EXPECT_FALSE(error.empty());
  // A newline at the very end of the message counts as well, so the text must come without one.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Each name becomes part of a test name, so it must be unique and free of spaces and dashes. The
// two bot rows differ on purpose: the last has an empty --shots, given before --bot, so the clash
// must be found by the flag's presence and not by its text.
INSTANTIATE_TEST_SUITE_P(
    Flags, SimOptionsRefuse,
    ::testing::Values(BadArgs{"NoArguments", {}}, BadArgs{"NoLevelFile", {"--seed", "3"}},
                      BadArgs{"EmptyLevelFile", {"--level-file", ""}},
                      BadArgs{"UnknownFlag", {"--level-file", "a.txt", "--speed", "2"}},
                      BadArgs{"StrayValue", {"a.txt"}},
                      BadArgs{"FlagWithoutValue", {"--level-file", "a.txt", "--seed"}},
                      BadArgs{"SeedNotANumber", {"--level-file", "a.txt", "--seed", "abc"}},
                      BadArgs{"SeedNegative", {"--level-file", "a.txt", "--seed", "-1"}},
                      BadArgs{"ZeroFrames", {"--level-file", "a.txt", "--max-frames", "0"}},
                      BadArgs{"FramesWithJunk", {"--level-file", "a.txt", "--max-frames", "9x"}},
                      BadArgs{"BotAndShots", {"--level-file", "a.txt", "--bot", "--shots", "0,2"}},
                      BadArgs{"BotAndEmptyShots",
                              {"--shots", "", "--level-file", "a.txt", "--bot"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
