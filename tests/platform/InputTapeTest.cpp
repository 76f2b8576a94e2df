/*
 * Checks how input tapes are read back, from files and from streams. The file tests write into a
 * temporary folder that SetUp makes fresh and TearDown removes, then call ReadFile with the
 * expected header and compare either the tape or the exact error text. The stream test sends a
 * tape through Write and Read.
 */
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
  // Must stop the test here: the lines below look into the optional.
  ASSERT_TRUE(tape) << error;
  EXPECT_EQ(tape->seed, 7u);
  ASSERT_EQ(tape->frames.size(), 2u);
  EXPECT_EQ(tape->frames[0].events.size(), 1u);
  EXPECT_DOUBLE_EQ(tape->frames[1].seconds, 0.25);
}

// Each is refused at once with what is wrong, never read without end.
TEST_F(InputTapeFileTest, ATapeThatIsNoSmallRegularFileIsRefusedWithItsReason) {
  // Opening a pipe that has no writer blocks, so the kind of file has to be known before it is
  // opened for reading.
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
  // The comma writes the file first, since resize_file needs one that exists; it then grows to one
  // byte past the cap.
  std::filesystem::resize_file((WriteBytes(file, "test-tape 1\n"), file),
                               InputTape::kMaxFileBytes + 1);
  std::string error;
  EXPECT_FALSE(InputTape::ReadFile(file, kHeader, error));
  EXPECT_EQ(error, "is larger than 16 MiB");
}

}  // namespace

namespace {

// A tape names the machine it was recorded on; a tape from before that still plays.
TEST(InputTapeMachine, TheMachineLineIsKeptAndMayBeAbsentButNotEmpty) {
  platform::InputTape tape;
  tape.header = "test-tape 1";
  tape.machine = "window 450x800, target x86-64-linux, version 1.0";
  tape.frames.push_back({0.016, {}});
  std::ostringstream written;
  tape.Write(written);
  std::string error;
  std::istringstream in(written.str());
  const std::optional<platform::InputTape> read =
      platform::InputTape::Read(in, "test-tape 1", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->machine, tape.machine);

  // No M line reads as an empty machine, which is why an M line with nothing after it is refused
  // below.
  std::istringstream old("test-tape 1\nF 0.016\n");
  const std::optional<platform::InputTape> older =
      platform::InputTape::Read(old, "test-tape 1", error);
  ASSERT_TRUE(older) << error;
  EXPECT_EQ(older->machine, "");

  std::istringstream empty("test-tape 1\nM \nF 0.016\n");
  EXPECT_FALSE(platform::InputTape::Read(empty, "test-tape 1", error));
  EXPECT_EQ(error, "line 2: a machine line names the machine, before the first frame");
}

}  // namespace
