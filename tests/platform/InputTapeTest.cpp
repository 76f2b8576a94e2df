#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/InputTape.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

using platform::InputTape;

constexpr const char* kHeader = "test-tape 1";

class InputTapeFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = FreshTempFolder("popsling-tape"); }
  void TearDown() override { RemoveTempFolder(folder); }
  std::filesystem::path folder;
};

// A tape saved on a system with "\r\n" line ends plays as it was recorded.
TEST_F(InputTapeFileTest, ATapeWithWindowsLineEndsPlays) {
  WriteBytes(folder / "play.tape", "test-tape 1\r\nS 7\r\nF 0.5\r\nE down 10 20 0\r\nF 0.25\r\n");
  std::string error;
  std::optional<InputTape> tape = InputTape::ReadFile(folder / "play.tape", kHeader, error);
  ASSERT_TRUE(tape) << error;
  EXPECT_EQ(tape->seed, 7u);
  ASSERT_EQ(tape->frames.size(), 2u);
  EXPECT_EQ(tape->frames[0].events.size(), 1u);
  EXPECT_DOUBLE_EQ(tape->frames[1].seconds, 0.25);
}

// Each is refused at once with what is wrong, never read without end.
TEST_F(InputTapeFileTest, ATapeThatIsNoSmallRegularFileIsRefusedWithItsReason) {
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  WriteBytes(folder / "binary.tape", std::string("test-tape 1\n\x01\xfe\x1b[2J 3\n", 21));
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {folder, "is a folder, not a file"},
      {folder / "pipe", "is a pipe, not a file"},
      {"/dev/zero", "is a device, not a file"},
      {folder / "binary.tape", "line 2: not a tape line"},
  };
  for (const auto& [file, why] : cases) {
    std::string error;
    EXPECT_FALSE(InputTape::ReadFile(file, kHeader, error)) << file;
    EXPECT_EQ(error, why) << file;
  }
}

TEST_F(InputTapeFileTest, ATapeBeyondTheCapIsRefusedBeforeItIsRead) {
  const std::filesystem::path file = folder / "long.tape";
  std::filesystem::resize_file((WriteBytes(file, "test-tape 1\n"), file),
                               InputTape::kMaxFileBytes + 1);
  std::string error;
  EXPECT_FALSE(InputTape::ReadFile(file, kHeader, error));
  EXPECT_EQ(error, "is larger than 16 MiB");
}

}  // namespace
