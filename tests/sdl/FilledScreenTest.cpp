// Today's phones are taller than 9:16 and tablets wider: the menu, the map
// and a level fill each of those screens to its edges, with no black bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace {

// Takes a screenshot of each place at four window sizes and measures the black bar at each of its
// four edges. One edge-blind helper does the measuring: the test hands it a small function that
// turns "line i from this edge, pixel j along it" into picture coordinates. Near-black counts as
// black, each channel being below 8.
bool IsBlack(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }

// How many whole rows or columns from one edge inward are black: a bar.
// `line(i, j)` is pixel j along the i-th line from that edge.
template <class Pixel>
int BarWidth(int lines, int length, Pixel line) {
  int bar = 0;
  for (; bar < lines; ++bar) {
    bool black = true;
    // Every fourth pixel is sampled, and the first one that isn't black ends the line, so a
    // 1280-pixel line costs at most 320 reads.
    for (int j = 0; j < length && black; j += 4) black = IsBlack(line(bar, j));
    // Counting stops at the first line with something in it, so dark lines further inside the
    // picture never add to the bar.
    if (!black) break;
  }
  return bar;
}

class FilledScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsOnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    folder_ = FreshTempFolder("popsling-filled");
  }
  void TearDown() override { RemoveTempFolder(folder_); }
  std::filesystem::path folder_;
};

TEST_F(FilledScreen, MenuMapAndALevelShowNoBlackBarOnPhonesAndTablets) {
  // A bar of up to three lines passes; a fourth black line fails.
  constexpr int kFewPixels = 3;
  const std::vector<std::pair<std::string, std::vector<std::string>>> places = {
      {"menu", {"--scene", "menu"}}, {"map", {"--scene", "map"}}, {"level1", {"--level", "1"}}};
  for (const char* size : {"720x1280", "1080x2400", "720x1600", "1600x2560"}) {
    for (const auto& [name, where] : places) {
      const std::string shot = name + "-" + size;
      // The virtual screen, 1700x2700, is larger than the largest window tried, 1600x2560.
      std::vector<std::string> args = {"xvfb-run",
                                       "-a",
                                       "-n",
                                       std::to_string(100 + getpid() % 800),
                                       "-s",
                                       "-screen 0 1700x2700x24",
                                       POPSLING_GAME_BINARY,
                                       "--size",
                                       size,
                                       "--frames",
                                       "30",
                                       "--seed",
                                       "4",
                                       "--screenshot",
                                       (folder_ / (shot + ".png")).string(),
                                       "--save",
                                       (folder_ / shot / "progress.db").string()};
      args.insert(args.end(), where.begin(), where.end());
      ASSERT_EQ(RunProgram(args), 0) << shot;
      Screenshot picture(folder_ / (shot + ".png"));
      ASSERT_TRUE(picture.loaded()) << shot;
      const int w = picture.width(), h = picture.height();
      EXPECT_LE(BarWidth(w, h, [&](int i, int j) { return picture.At(i, j); }), kFewPixels)
          << shot << " left";
      EXPECT_LE(BarWidth(w, h, [&](int i, int j) { return picture.At(w - 1 - i, j); }), kFewPixels)
          << shot << " right";
      // For the top and bottom the lines are rows, so the counts swap and the line number becomes
      // y.
      EXPECT_LE(BarWidth(h, w, [&](int i, int j) { return picture.At(j, i); }), kFewPixels)
          << shot << " top";
      EXPECT_LE(BarWidth(h, w, [&](int i, int j) { return picture.At(j, h - 1 - i); }), kFewPixels)
          << shot << " bottom";
    }
  }
}

}  // namespace
