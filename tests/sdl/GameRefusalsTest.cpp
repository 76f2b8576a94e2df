// The game binary given a store, a tape or a flag it cannot use: it refuses
// at once, before any window, with exit 2 and one line that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/SimProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Refusal {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the test's folder
  const char* why;
};

class GameRefuses : public ::testing::TestWithParam<Refusal> {
 protected:
  void SetUp() override {
    folder_ = FreshTempFolder("popsling-refusals");
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    std::ofstream(folder_ / "file") << "x";
  }
  void TearDown() override { RemoveTempFolder(folder_); }
  fs::path folder_;
};

TEST_P(GameRefuses, AtOnceInOneLine) {
  std::vector<std::string> args;
  for (std::string arg : GetParam().args) {
    if (arg.starts_with("@")) arg = folder_.string() + arg.substr(1);
    args.push_back(arg);
  }
  // The store is the test's own unless the case names one.
  if (std::find(args.begin(), args.end(), "--save") == args.end()) {
    args.insert(args.end(), {"--save", (folder_ / "progress.db").string()});
  }
  const SimProcess run = SimProcess::RunBinary(POPSLING_GAME_BINARY, args, folder_);
  EXPECT_EQ(run.exitCode, 2);
  // The reason is the first line; the usage may follow a bad flag.
  const std::string first = run.err.substr(0, run.err.find('\n'));
  EXPECT_TRUE(first.starts_with("popsling: ")) << run.err;
  EXPECT_NE(first.find(GetParam().why), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, GameRefuses,
    ::testing::Values(
        Refusal{"StoreOnADevice", {"--save", "/dev/null"}, "\"/dev/null\" is a device, not a file"},
        Refusal{"StoreThatIsAFolder", {"--save", "@"}, "is a folder, not a file"},
        Refusal{"StoreThatIsAPipe", {"--save", "@/pipe"}, "is a pipe, not a file"},
        Refusal{"StoreUnderAFile", {"--save", "@/file/progress.db"}, "file\", not a folder"},
        Refusal{"TapeThatIsAPipe", {"--replay", "@/pipe"}, "is a pipe, not a file"},
        Refusal{"TapeThatIsADevice", {"--replay", "/dev/zero"}, "is a device, not a file"},
        Refusal{"TapeThatIsAFolder", {"--replay", "@"}, "is a folder, not a file"},
        Refusal{"NegativeLevel", {"--level", "-1"}, "bad value \"-1\" for --level"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
