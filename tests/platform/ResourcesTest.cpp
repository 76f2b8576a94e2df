/*
 * Checks which folder assets are read from (one named by an environment variable, a given
 * fallback, or the working folder) and that paths leading out of it read nothing. The search and
 * its root are static state in Resources, so each test sets what it needs and TearDown puts the
 * usual search back. Files go into a temporary folder made fresh for each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Resources.h"
#include "support/TempFolder.h"

namespace {

using platform::Resources;

// The engine has no assets folder of its own: the app's variable, else its
// fallback. The tests' own search is put back afterwards.
class AssetsSearchTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariable = "ASSETS_SEARCH_TEST_FOLDER";

  void SetUp() override { folder_ = FreshTempFolder("popsling-assets-search"); }
  void TearDown() override {
    ::unsetenv(kVariable);
    Resources::SetAssetsSearch({}, {}, POPSLING_SOURCE_ASSETS);
    RemoveTempFolder(folder_);
  }

  std::filesystem::path folder_;
};

TEST_F(AssetsSearchTest, TheAppsVariableWinsAndOtherwiseItsFallbackIsUsed) {
  const std::filesystem::path fallback = folder_ / "fallback";
  const std::filesystem::path pointed = folder_ / "pointed";
  Resources::SetAssetsSearch(kVariable, {}, fallback);
  EXPECT_EQ(Resources::AssetsRoot(), fallback);

  ::setenv(kVariable, pointed.c_str(), 1);
  // Set again because the variable has changed since the first call; the test does not ask
  // AssetsRoot to notice that by itself.
  Resources::SetAssetsSearch(kVariable, {}, fallback);
  EXPECT_EQ(Resources::AssetsRoot(), pointed);
}

TEST_F(AssetsSearchTest, WithoutAFallbackAssetsAreReadFromTheWorkingFolder) {
  std::filesystem::create_directories(folder_ / "Levels");
  std::ofstream(folder_ / "Levels" / "1.txt") << "level one";
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  Resources::SetAssetsSearch({}, {}, {});
  EXPECT_EQ(Resources::LoadText("Levels/1"), "level one");
  EXPECT_TRUE(Resources::AssetExists("Levels/1.txt"));
  // Must come before TearDown deletes folder_. The checks above are EXPECTs, which carry on after
  // a failure, so this line is reached then too.
  std::filesystem::current_path(before);
}

// A path that climbs out of the assets reads nothing, though the file is there.
TEST_F(AssetsSearchTest, PathsOutsideTheAssetsAreRefused) {
  std::filesystem::create_directories(folder_ / "assets");
  std::ofstream(folder_ / "secret.txt") << "not an asset";
  Resources::SetAssetsRoot(folder_ / "assets");
  for (const char* path : {"../secret.txt", "/etc/passwd", "", "Levels/../../secret.txt"}) {
    EXPECT_FALSE(Resources::ReadAsset(path)) << path;
    EXPECT_FALSE(Resources::AssetExists(path)) << path;
  }
}

}  // namespace
