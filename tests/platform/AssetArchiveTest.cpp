// Assets read from the build's zip of the assets folder, and from damaged copies of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

using platform::Resources;

namespace {

class AssetArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshTempFolder("popsling-asset-archive");
    platform::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  // The sink holds a pointer to this fixture and the assets root is shared by the whole process,
  // so both are put back before the next test. The folder goes last, once the root no longer
  // points into it.
  void TearDown() override {
    platform::SetLogSink({});
    Resources::SetAssetsRoot(POPSLING_SOURCE_ASSETS);
    RemoveTempFolder(folder_);
  }

  // A copy of the build's archive with `change` applied to its bytes.
  std::filesystem::path DamagedCopy(const std::function<void(std::string&)>& change) {
    // The bytes are changed in memory and written elsewhere, leaving the build's own archive as it
    // was for other tests.
    std::string bytes = ReadBytes(POPSLING_ASSETS_ZIP);
    change(bytes);
    const std::filesystem::path copy = folder_ / "assets.zip";
    WriteBytes(copy, bytes);
    return copy;
  }

  std::filesystem::path folder_;
  std::vector<std::string> log_;
};

TEST_F(AssetArchiveTest, ServesTheSameBytesAsTheFolder) {
  const std::vector<std::string> paths = {"Levels/1.txt", "Sprites/ball_red.svg",
                                          "Fonts/DejaVuSans.ttf", "Sounds/Boom.wav"};
  std::vector<std::string> fromFolder;
  // Must run before the root is switched, as the same call reads from the zip afterwards.
  for (const std::string& path : paths) fromFolder.push_back(Resources::ReadAsset(path).value());
  ASSERT_TRUE(Resources::SetAssetsRoot(POPSLING_ASSETS_ZIP));
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_TRUE(Resources::AssetExists(paths[i])) << paths[i];
    EXPECT_EQ(Resources::ReadAsset(paths[i]), fromFolder[i]) << paths[i];
  }
  // A folder's name is not an asset, and asking for a file that is absent logs nothing.
  EXPECT_FALSE(Resources::AssetExists("Levels"));
  EXPECT_FALSE(Resources::ReadAsset("Levels/100000.txt"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(AssetArchiveTest, ACutOffArchiveIsRefusedWithItsReason) {
  // A zip keeps its directory at the end, so half a file has lost it.
  const auto copy = DamagedCopy([](std::string& bytes) { bytes.resize(bytes.size() / 2); });
  std::string why;
  EXPECT_FALSE(Resources::SetAssetsRoot(copy, &why));
  EXPECT_EQ(why, "is not a zip archive, or cannot be read");
  // A refused archive leaves nothing to read from, not even the folder that was the root before.
  EXPECT_FALSE(Resources::ReadAsset("Levels/1.txt"));
}

// The level's packed bytes are changed: the read fails with one line naming
// the file, and the other assets still read.
TEST_F(AssetArchiveTest, ADamagedEntryReadsAsMissingWithOneLineNamingIt) {
  const auto copy = DamagedCopy([](std::string& bytes) {
    // The first match is the name in the entry's own header, as the zip's directory comes later.
    // The name has 12 characters, so header + 40 starts 28 bytes past its end.
    const size_t header = bytes.find("Levels/1.txt");
    // ASSERT returns from the lambda alone, which is possible because it returns void.
    ASSERT_NE(header, std::string::npos);
    for (size_t i = 0; i < 8; ++i) bytes[header + 40 + i] ^= 0x5a;
  });
  // Opening still succeeds, since the directory at the end is intact; the damage shows when the
  // entry is read.
  ASSERT_TRUE(Resources::SetAssetsRoot(copy));
  EXPECT_FALSE(Resources::ReadAsset("Levels/1.txt"));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("Levels/1.txt"), std::string::npos) << log_[0];
  EXPECT_TRUE(Resources::ReadAsset("Levels/2.txt"));
}

}  // namespace
