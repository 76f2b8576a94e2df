// Runs the game binary under a virtual X server, has it write a screenshot
// of the menu, and looks at a few pixels the way a player would: sky at the
// top, a title over its plate, a green Play button, bars beside a letterboxed
// game. It checks colour families, not exact art.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/GameProgram.h"

namespace {

bool IsSky(Rgb c) { return c.b > 200 && c.b > c.r + 60; }
bool IsGreen(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }
bool IsPlateRed(Rgb c) { return c.r > 180 && c.g < 130 && c.b < 150; }
bool IsLightText(Rgb c) { return c.r > 220 && c.g > 200 && c.b > 160; }
bool IsBlack(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }

class MenuScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsOnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    folder_ =
        std::filesystem::path(::testing::TempDir()) / ("popsling-menu-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  // Runs the game for ten frames at the window size and returns the PNG's path.
  std::filesystem::path Shoot(const std::string& size) {
    std::filesystem::path png = folder_ / ("menu-" + size + ".png");
    // Parallel tests look for free X displays from different numbers, and
    // retry when two still meet on one.
    std::string firstDisplay = std::to_string(100 + getpid() % 800);
    for (int attempt = 0; attempt < 3 && !std::filesystem::exists(png); ++attempt) {
      int status =
          RunProgram({"xvfb-run", "-a", "-n", firstDisplay, POPSLING_GAME_BINARY, "--screenshot",
                      png.string(), "--frames", "10", "--size", size, "--save",
                      (folder_ / "save.db").string(), "--assets", POPSLING_SOURCE_ASSETS});
      EXPECT_TRUE(status == 0 || !std::filesystem::exists(png)) << "exit status " << status;
    }
    return png;
  }

  std::filesystem::path folder_;
};

TEST_F(MenuScreenshot, ShowsSkyTitleOverItsPlateAndAGreenPlayButton) {
  Screenshot shot(Shoot("450x800"));
  ASSERT_TRUE(shot.loaded());
  ASSERT_EQ(shot.width(), 450);
  ASSERT_EQ(shot.height(), 800);

  EXPECT_TRUE(IsSky(shot.At(2, 2))) << "top-left corner";
  EXPECT_TRUE(IsSky(shot.At(447, 2))) << "top-right corner";

  // Across the title's band: the plate's red with light letters over it.
  int red = 0, letters = 0;
  for (int x = 110; x < 340; ++x) {
    Rgb c = shot.At(x, 180);
    red += IsPlateRed(c);
    letters += IsLightText(c);
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(letters, 20);

  // Either side of the label, the button plate.
  EXPECT_TRUE(IsGreen(shot.At(140, 510)));
  EXPECT_TRUE(IsGreen(shot.At(310, 510)));
}

TEST_F(MenuScreenshot, AWideWindowShowsTheGameBetweenBlackBars) {
  Screenshot shot(Shoot("800x600"));
  ASSERT_TRUE(shot.loaded());
  ASSERT_EQ(shot.width(), 800);
  EXPECT_TRUE(IsBlack(shot.At(10, 300)));
  EXPECT_TRUE(IsBlack(shot.At(790, 300)));
  EXPECT_TRUE(IsSky(shot.At(400, 5))) << "the game's own top edge";
}

// --dump-ui names every button with its place in the window, so a run
// under Xvfb can find one and press it through a replayed tape.
class DumpedUi : public MenuScreenshot {
 protected:
  static std::optional<std::array<float, 4>> RectOf(const std::filesystem::path& dump,
                                                    const std::string& path) {
    return RectInDump(dump, path);
  }
  int RunMap(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"xvfb-run",
                                     "-a",
                                     "-n",
                                     std::to_string(100 + getpid() % 800),
                                     POPSLING_GAME_BINARY,
                                     "--scene",
                                     "map",
                                     "--screenshot",
                                     (folder_ / "map.png").string(),
                                     "--frames",
                                     "60",
                                     "--save",
                                     (folder_ / "save.db").string(),
                                     "--assets",
                                     POPSLING_SOURCE_ASSETS};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(args);
  }
};

TEST_F(DumpedUi, ALevelButtonFoundInTheDumpOpensItsPanelWhenTapped) {
  const std::filesystem::path before = folder_ / "before.json";
  ASSERT_EQ(RunMap({"--dump-ui", before.string()}), 0);
  const auto level = RectOf(before, "Canvas/Levels/Level1");
  ASSERT_TRUE(level) << "no Level1 button in the dump";
  EXPECT_FALSE(RectOf(before, "Canvas/MenuPlay/Image/Play"));

  // A tap on its centre; the tape counts y up from the bottom of the 450x800 window.
  const float x = (*level)[0] + (*level)[2] / 2;
  const float y = 800 - ((*level)[1] + (*level)[3] / 2);
  const std::filesystem::path tape = folder_ / "tap.tape";
  {
    std::ofstream out(tape);
    out << "popsling-tape 1\n";
    for (int frame = 0; frame < 60; ++frame) {
      out << "F 0.016666666666666666\n";
      if (frame == 10) out << "E down " << x << ' ' << y << " 0\n";
      if (frame == 11) out << "E up " << x << ' ' << y << " 0\n";
    }
  }
  const std::filesystem::path after = folder_ / "after.json";
  ASSERT_EQ(RunMap({"--replay", tape.string(), "--dump-ui", after.string()}), 0);
  EXPECT_TRUE(RectOf(after, "Canvas/MenuPlay/Image/Play"));
}

}  // namespace
