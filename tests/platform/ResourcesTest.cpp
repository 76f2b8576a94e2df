/*
 * Checks where Resources looks for assets: the folder named by an environment variable, then a
 * fallback, then the working folder. The search is static state and the variable belongs to the
 * process, so the fixture resets both after each test and gives each one a fresh temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
  // The variable is not set yet, so this search has to settle on the fallback.
  Resources::SetAssetsSearch(kVariable, {}, fallback);
  EXPECT_EQ(Resources::AssetsRoot(), fallback);

  ::setenv(kVariable, pointed.c_str(), 1);
  // The search is set again after setenv, so the test does not depend on when the variable is
  // read.
  Resources::SetAssetsSearch(kVariable, {}, fallback);
  EXPECT_EQ(Resources::AssetsRoot(), pointed);
}

TEST_F(AssetsSearchTest, WithoutAFallbackAssetsAreReadFromTheWorkingFolder) {
  Resources::SetAssetsSearch({}, {}, {});
  EXPECT_EQ(Resources::AssetPath("Levels/1.txt"), std::filesystem::path("Levels/1.txt"));
}

}  // namespace
