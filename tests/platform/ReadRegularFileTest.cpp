/*
 * Checks that ReadRegularFile returns a file's exact bytes up to a size cap and otherwise refuses
 * with a reason in its last argument. The fixture supplies a temporary folder for ordinary files
 * and a pipe, while system paths stand in for devices and kernel files. The size wording used in
 * such reasons is tested separately.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/ReadRegularFile.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

using platform::ReadRegularFile;

class ReadRegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = FreshTempFolder("popsling-read"); }
  void TearDown() override { RemoveTempFolder(folder); }
  std::filesystem::path folder;
};

TEST_F(ReadRegularFileTest, AFileWithinTheCapIsReadWhole) {
  // The length 30 takes in the nul and "tail", so a reader that stops at a nul or rewrites "\r\n"
  // fails.
  const std::string bytes("MODE Vertical\r\nSIZE 11 4\n\0tail", 30);
  WriteBytes(folder / "level.txt", bytes);
  std::string why;
  // The cap equals the file's size, so the limit is inclusive.
  EXPECT_EQ(ReadRegularFile(folder / "level.txt", bytes.size(), why), bytes);
  WriteBytes(folder / "empty.txt", "");
  EXPECT_EQ(ReadRegularFile(folder / "empty.txt", 16, why), "");
}

// None of these may wait or read without end: each is refused at once with its reason.
TEST_F(ReadRegularFileTest, AnythingButASmallRegularFileIsRefusedWithItsReason) {
  // One byte over the cap of 64 used below.
  WriteBytes(folder / "big.txt", std::string(65, 'x'));
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path file;
    std::string why;
  };
  const Case cases[] = {
      {folder, "is a folder, not a file"},
      {folder / "pipe", "is a pipe, not a file"},
      {"/dev/zero", "is a device, not a file"},
      {folder / "missing.txt", "does not exist"},
      {folder / "big.txt", "is larger than 64 bytes"},
      // A regular file that reports no size and yet goes on (the kernel's own files).
      {"/proc/self/maps", "is larger than 64 bytes"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by the previous one cannot pass for this one.
    std::string why;
    EXPECT_FALSE(ReadRegularFile(c.file, 64, why)) << c.file;
    EXPECT_EQ(why, c.why) << c.file;
  }
}

TEST(ReadableSizeTest, SaysWholeUnits) {
  EXPECT_EQ(platform::ReadableSize(100), "100 bytes");
  EXPECT_EQ(platform::ReadableSize(64 * 1024), "64 KiB");
  EXPECT_EQ(platform::ReadableSize(16 * 1024 * 1024), "16 MiB");
  // 1536 is one and a half KiB, so it stays in bytes rather than being rounded.
  EXPECT_EQ(platform::ReadableSize(1536), "1536 bytes");
}

}  // namespace
