// The game in a window, played from assets.zip alone with the assets folder
// and the system's fonts out of sight, looks exactly as it does from the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace {

// Runs the game for the menu, the map and the first level, once from the assets folder and once
// from the archive, and compares the two pictures byte for byte. The folder run comes first with
// everything visible; only the archive run has the folder and the fonts hidden. The frame count
// and seed are the same for both, so the asset source is the difference under test.
class ArchiveScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsOnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    folder_ = FreshTempFolder("popsling-archive-shot");
  }
  void TearDown() override { RemoveTempFolder(folder_); }

  // The name picks both the picture and the store, so "map-folder" and "map-archive" share neither
  // file nor progress; the scene or level flags go last.
  std::vector<std::string> Game(const std::string& name, const std::string& assets,
                                const std::vector<std::string>& where) {
    std::vector<std::string> args = {"xvfb-run",
                                     "-a",
                                     "-n",
                                     std::to_string(100 + getpid() % 800),
                                     POPSLING_GAME_BINARY,
                                     "--screenshot",
                                     (folder_ / (name + ".png")).string(),
                                     "--frames",
                                     "40",
                                     "--seed",
                                     "5",
                                     "--save",
                                     (folder_ / name / "progress.db").string(),
                                     "--assets",
                                     assets};
    args.insert(args.end(), where.begin(), where.end());
    return args;
  }

  std::filesystem::path folder_;
};

TEST_F(ArchiveScreenshot, MenuMapAndFirstLevelFromTheArchiveEqualThoseFromTheFolder) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> places = {
      {"menu", {"--scene", "menu"}}, {"map", {"--scene", "map"}}, {"level1", {"--level", "1"}}};
  for (const auto& [name, where] : places) {
    ASSERT_EQ(RunProgram(Game(name + "-folder", POPSLING_SOURCE_ASSETS, where)), 0) << name;
    const int status = RunWithFoldersHidden(Game(name + "-archive", POPSLING_ASSETS_ZIP, where),
                                            {POPSLING_SOURCE_ASSETS, "/usr/share/fonts"});
    // This comes before the status check, so a machine that can't hide folders skips the test
    // instead of failing it.
    if (status == kCannotHide) GTEST_SKIP() << "no private mount namespace (needs root)";
    ASSERT_EQ(status, 0) << name;
    const std::string fromFolder = ReadBytes(folder_ / (name + "-folder.png"));
    // Two empty reads would compare equal, so the folder's picture must hold some bytes.
    EXPECT_FALSE(fromFolder.empty()) << name;
    // A plain comparison keeps the raw PNG bytes out of the failure message.
    EXPECT_TRUE(ReadBytes(folder_ / (name + "-archive.png")) == fromFolder) << name;
  }
}

}  // namespace
