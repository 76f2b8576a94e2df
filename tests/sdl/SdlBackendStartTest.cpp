// SDL starts with an empty X compose table (the game takes no typed text),
// but programs the game starts later, a browser, must find the setting as
// the player had it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/sdl/SdlBackend.h"

namespace platform {
namespace {

struct ComposeCase {
  const char* name;
  std::optional<std::string> before;
};

class SdlBackendStartTest : public ::testing::TestWithParam<ComposeCase> {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  void TearDown() override { unsetenv("XCOMPOSEFILE"); }
};

TEST_P(SdlBackendStartTest, LeavesTheComposeSettingAsItFoundIt) {
  const std::optional<std::string>& before = GetParam().before;
  if (before) {
    setenv("XCOMPOSEFILE", before->c_str(), 1);
  } else {
    unsetenv("XCOMPOSEFILE");
  }
  SdlBackendOptions options;
  options.audio = false;
  SdlBackend backend(options);
  ASSERT_TRUE(backend.ok());
  const char* after = std::getenv("XCOMPOSEFILE");
  if (before) {
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(std::string(after), *before);
  } else {
    EXPECT_EQ(after, nullptr) << after;
  }
}

INSTANTIATE_TEST_SUITE_P(Compose, SdlBackendStartTest,
                         ::testing::Values(ComposeCase{"Unset", std::nullopt},
                                           ComposeCase{"SetByThePlayer", "/home/player/.XCompose"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace platform
