// A phone may start the game's entry again in a process that is still alive.
// The first run is quit through the menu's exit panel; the second must open
// the map exactly as a fresh process does.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace {

class SecondRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsOnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    folder_ = FreshTempFolder("popsling-second-run");
  }
  void TearDown() override { RemoveTempFolder(folder_); }

  std::vector<std::string> Xvfb(const std::string& program) {
    return {"xvfb-run", "-a", "-n", std::to_string(100 + getpid() % 800), program};
  }
  // A screenshot run of `scene` with a store of its own, dumping its interface.
  std::vector<std::string> Shot(const std::string& name, const std::string& scene,
                                std::vector<std::string> extra = {}) {
    std::vector<std::string> flags = {"--scene",      scene,
                                      "--seed",       "9",
                                      "--frames",     "60",
                                      "--screenshot", (folder_ / (name + ".png")).string(),
                                      "--dump-ui",    (folder_ / (name + ".json")).string(),
                                      "--save",       (folder_ / name / "progress.db").string(),
                                      "--offline"};
    flags.insert(flags.end(), extra.begin(), extra.end());
    return flags;
  }
  // A tape of `frames` frames with a tap at each (frame, rect centre) of `taps`.
  std::filesystem::path Tape(const std::string& name, int frames,
                             const std::vector<std::pair<int, std::array<float, 4>>>& taps) {
    const std::filesystem::path tape = folder_ / (name + ".tape");
    std::ofstream out(tape);
    out << "popsling-tape 1\n";
    for (int frame = 0; frame < frames; ++frame) {
      out << "F 0.016666666666666666\n";
      for (const auto& [at, rect] : taps) {
        // The tape counts y up from the bottom of the 450x800 window.
        const float x = rect[0] + rect[2] / 2, y = 800 - (rect[1] + rect[3] / 2);
        if (frame == at) out << "E down " << x << ' ' << y << " 0\n";
        if (frame == at + 1) out << "E up " << x << ' ' << y << " 0\n";
      }
    }
    return tape;
  }
  int Game(std::vector<std::string> flags) {
    std::vector<std::string> args = Xvfb(POPSLING_GAME_BINARY);
    args.insert(args.end(), flags.begin(), flags.end());
    return RunProgram(args);
  }

  std::filesystem::path folder_;
};

TEST_F(SecondRun, AfterQuittingThroughTheExitPanelTheNextRunOpensTheMapAsAFreshProcessDoes) {
  // Where the menu's Exit button is, and then the panel's Quit button.
  ASSERT_EQ(Game(Shot("menu", "menu")), 0);
  const auto exit = RectInDump(folder_ / "menu.json", "[^\"]*/ExitButton");
  ASSERT_TRUE(exit);
  const auto opened = Tape("opened", 60, {{10, *exit}});
  ASSERT_EQ(Game(Shot("panel", "menu", {"--replay", opened.string()})), 0);
  const auto quit = RectInDump(folder_ / "panel.json", "[^\"]*/Quit");
  ASSERT_TRUE(quit);

  ASSERT_EQ(Game(Shot("fresh", "map")), 0);
  // The first run has no frame limit: it ends only when the panel quits it.
  const auto quits = Tape("quits", 120, {{10, *exit}, {60, *quit}});
  std::vector<std::string> twice = Xvfb(POPSLING_RUN_TWICE_BINARY);
  const std::vector<std::string> first = {"--scene",
                                          "menu",
                                          "--offline",
                                          "--replay",
                                          quits.string(),
                                          "--save",
                                          (folder_ / "first" / "progress.db").string(),
                                          "--then"};
  twice.insert(twice.end(), first.begin(), first.end());
  const std::vector<std::string> second = Shot("second", "map");
  twice.insert(twice.end(), second.begin(), second.end());
  ASSERT_EQ(RunProgram(twice), 0);

  EXPECT_EQ(ReadBytes(folder_ / "second.json"), ReadBytes(folder_ / "fresh.json"));
  EXPECT_FALSE(ReadBytes(folder_ / "fresh.png").empty());
  EXPECT_TRUE(ReadBytes(folder_ / "second.png") == ReadBytes(folder_ / "fresh.png"));
}

}  // namespace
