// Runs the simulator binary as a developer would and reads its JSON line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "SimProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// One colour, one row, one move: the four empty top cells are targets from
// the start, so a shot that pops top-row balls reaches the six that win. A
// shot into the empty right corner touches nothing of its colour.
constexpr const char* kOneRowLevel =
    "MODE 0\n"
    "SIZE 11/1\n"
    "LIMIT 0/1\n"
    "COLOR LIMIT 1\n"
    "STARS 10/20/30\n"
    "1 1 1 1 1 1 1 0 0 0 0\n";
// Under the second and third balls: joins the row, and the row pops.
constexpr const char* kWinningShot = "cell:1,2";
// Into the empty corner, beside nothing blue.
constexpr const char* kMissingShot = "cell:0,10";

// `text` in double quotes. Appended, not "\"" + ...: GCC 12 at -O3 reports a
// false overlap (-Wrestrict) for a literal plus a temporary string.
std::string Quoted(std::string_view text) {
  return std::string(1, '"').append(text).append(1, '"');
}

// The raw text of one field of a flat JSON object ("12", "\"Win\"", "[...]").
std::string Field(const std::string& json, std::string_view key) {
  const std::string quotedKey = Quoted(key).append(1, ':');
  const size_t start = json.find(quotedKey);
  if (start == std::string::npos) return "<missing>";
  size_t end = start + quotedKey.size();
  int depth = 0;
  bool inString = false;
  for (; end < json.size(); ++end) {
    const char c = json[end];
    if (inString) {
      if (c == '\\')
        ++end;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if ((c == ',' || c == '}') && depth == 0) {
      break;
    }
  }
  return json.substr(start + quotedKey.size(), end - start - quotedKey.size());
}

int IntField(const std::string& json, std::string_view key) {
  try {
    return std::stoi(Field(json, key));
  } catch (...) {
    return -1000;
  }
}

class SimBinary : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = FreshTempFolder("popsling-simtest"); }
  void TearDown() override { RemoveTempFolder(folder_); }

  fs::path WriteLevel(std::string_view text, const std::string& name = "level.txt") {
    const fs::path file = folder_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  SimProcess Sim(const fs::path& level, const std::string& shots,
                 const std::vector<std::string>& more = {},
                 const std::vector<std::string>& env = {}) {
    std::vector<std::string> args{"--level-file", level.string(), "--shots", shots};
    args.insert(args.end(), more.begin(), more.end());
    return SimProcess::Run(args, folder_, env);
  }

  SimProcess BotSim(const fs::path& level, uint32_t seed) {
    return SimProcess::Run(
        {"--level-file", level.string(), "--bot", "--seed", std::to_string(seed)}, folder_);
  }

  // A finished run: exit 0, one JSON object on one line.
  static void ExpectReport(const SimProcess& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.front(), '{') << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
  }

  fs::path folder_;
};

// --- Refusals ---

struct Refusal {
  const char* name;
  // Level text to write, or nullptr for a file that does not exist.
  const char* level;
  const char* shots;
  std::vector<std::string> more;
};

class SimRefuses : public SimBinary, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SimRefuses, WithExit2AndOneLineOnStderr) {
  const Refusal& c = GetParam();
  const fs::path level = c.level ? WriteLevel(c.level) : folder_ / "no-such-level.txt";
  const SimProcess run = Sim(level, c.shots, c.more);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.ErrLines(), 1) << run.err;
  EXPECT_TRUE(run.err.starts_with("popsling-sim: ")) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, SimRefuses,
    ::testing::Values(Refusal{"MissingLevelFile", nullptr, "0,2", {}},
                      Refusal{"BadGridToken",
                              "MODE 0\nSIZE 11/1\nLIMIT 0/2\nCOLOR LIMIT 1\nSTARS 10/20/30\n"
                              "1 1 x 1 1 1 1 0 0 0 0\n",
                              "0,2",
                              {}},
                      Refusal{"MalformedShotList", kOneRowLevel, "0,2 cell:1", {}},
                      Refusal{"UnknownFlag", kOneRowLevel, "0,2", {"--speed", "3"}},
                      Refusal{"SeedNotANumber", kOneRowLevel, "0,2", {"--seed", "one"}},
                      Refusal{"BotWithAShotList", kOneRowLevel, "0,2", {"--bot"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A pipe with no writer, an endless device or a folder given as the level: each
// is refused at once in one line that says what it is, never waited on or read.
TEST_F(SimBinary, RefusesALevelFileThatIsNoRegularFileInOneLine) {
  const fs::path pipe = folder_ / "level.pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path huge = folder_ / "huge.txt";
  std::ofstream(huge) << std::string(100 * 1024, '0');
  const std::pair<fs::path, std::string> cases[] = {{pipe, "is a pipe, not a file"},
                                                    {"/dev/zero", "is a device, not a file"},
                                                    {folder_, "is a folder, not a file"},
                                                    {huge, "is larger than 64 KiB"}};
  for (const auto& [level, why] : cases) {
    const SimProcess run = Sim(level, "0,2");
    EXPECT_EQ(run.exitCode, 2) << level;
    EXPECT_EQ(run.ErrLines(), 1) << run.err;
    EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
  }
}

TEST_F(SimBinary, RefusalNamesTheBadLineOfTheLevel) {
  const fs::path level = WriteLevel(
      "MODE 0\nSIZE 11/1\nLIMIT 0/2\nCOLOR LIMIT 1\nSTARS 10/20/30\n1 1 x 1 1 1 1 0 0 0 0\n");
  const SimProcess run = Sim(level, "");
  EXPECT_NE(run.err.find(level.string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 6"), std::string::npos) << run.err;
}

// --- Repeatable runs that leave nothing behind ---

TEST_F(SimBinary, SameFileSeedAndShotsGiveTheSameJson) {
  const fs::path level = fs::path(POPSLING_SOURCE_ASSETS) / "Levels" / "1.txt";
  const std::string shots = "cell:6,1 -1,3 cell:6,8 2,2.5 0,4";
  const std::vector<std::string> more{"--seed", "5", "--max-frames", "3000"};
  const SimProcess first = Sim(level, shots, more);
  const SimProcess second = Sim(level, shots, more);
  ExpectReport(first);
  EXPECT_EQ(first.out, second.out);
}

TEST_F(SimBinary, SameFileAndSeedGiveTheSameJsonWithTheBot) {
  const fs::path level = fs::path(POPSLING_SOURCE_ASSETS) / "Levels" / "6.txt";
  const SimProcess first = BotSim(level, 3);
  const SimProcess second = BotSim(level, 3);
  ExpectReport(first);
  EXPECT_EQ(first.out, second.out);
  EXPECT_GT(IntField(first.out, "shots"), 1) << first.out;
}

TEST_F(SimBinary, TimingAddsFrameAndLoadTimesAndKeepsEveryOtherField) {
  const fs::path level = WriteLevel(kOneRowLevel);
  const SimProcess plain = Sim(level, kWinningShot);
  const SimProcess timed = Sim(level, kWinningShot, {"--timing"});
  ExpectReport(timed);
  const std::string timingStart = ",\"frame_us\":{";
  const size_t cut = timed.out.find(timingStart);
  ASSERT_NE(cut, std::string::npos) << timed.out;
  EXPECT_EQ(timed.out.substr(0, cut) + "}\n", plain.out);
  const std::string frames = timed.out.substr(cut + timingStart.size());
  for (const char* key : {"p50", "p99", "max"}) EXPECT_GE(IntField(frames, key), 0) << key;
  EXPECT_LE(IntField(frames, "p50"), IntField(frames, "p99"));
  EXPECT_LE(IntField(frames, "p99"), IntField(frames, "max"));
  EXPECT_GT(IntField(timed.out, "load_us"), 0) << timed.out;
}

// A simulator killed mid-run leaves its scratch folder; the next run clears
// the folders of processes that are gone, and only those.
TEST_F(SimBinary, ClearsTheScratchFoldersOfKilledRuns) {
  const fs::path tmp = folder_ / "tmp";
  // Past the largest process id Linux hands out, so no process has it now or
  // later: no child to fork and reap first, whose id could be handed out again.
  constexpr pid_t gone = 4 * 1024 * 1024;
  const fs::path stale = tmp / ("popsling-sim-" + std::to_string(gone) + "-1");
  const fs::path living = tmp / ("popsling-sim-" + std::to_string(getpid()) + "-1");
  const fs::path other = tmp / "popsling-sim-notes";
  for (const fs::path& f : {stale, living, other}) fs::create_directories(f);
  std::ofstream(stale / "progress.db") << "left behind";

  const SimProcess run =
      SimProcess::Run({"--level-file", WriteLevel(kOneRowLevel).string(), "--shots", "0,2"},
                      folder_, {"TMPDIR=" + tmp.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(living));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(SimBinary, NeverTouchesThePlayersStoreAndCleansUpItsScratch) {
  const fs::path home = folder_ / "home";
  const fs::path tmp = folder_ / "tmp";
  fs::create_directories(home);
  fs::create_directories(tmp);
  const SimProcess run = Sim(WriteLevel(kOneRowLevel), kMissingShot, {},
                             {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
                              "TMPDIR=" + tmp.string()});
  ExpectReport(run);
  EXPECT_TRUE(fs::is_empty(home)) << "the run wrote into the player's data folder";
  EXPECT_TRUE(fs::is_empty(tmp)) << "the run left its scratch folder behind";
}

TEST_F(SimBinary, ReportsTheLevelAsItStandsBeforeAnyShot) {
  const SimProcess run = Sim(WriteLevel(kOneRowLevel), "");
  ExpectReport(run);
  EXPECT_EQ(Field(run.out, "state"), "\"Playing\"");
  EXPECT_EQ(IntField(run.out, "moves_left"), 1);
  EXPECT_EQ(IntField(run.out, "shots"), 0);
  EXPECT_EQ(IntField(run.out, "balls_left"), 7);
  EXPECT_EQ(Field(run.out, "colors"), "[\"blue\"]");
  EXPECT_EQ(Field(run.out, "panel"), "null");
}

// --- Whole levels ---

struct Win {
  const char* name;
  const char* level;
  const char* shots;
  // Six reached targets clear the top; a freed chicken counts one.
  int targets;
};

class SimWins : public SimBinary, public ::testing::WithParamInterface<Win> {};

TEST_P(SimWins, ReachesTheLevelCompletePanelWithTheGridEmpty) {
  const SimProcess run = Sim(WriteLevel(GetParam().level), GetParam().shots);
  ExpectReport(run);
  EXPECT_EQ(Field(run.out, "state"), "\"Win\"") << run.out;
  EXPECT_EQ(Field(run.out, "panel"), "\"MenuComplete\"") << run.out;
  EXPECT_EQ(IntField(run.out, "balls_left"), 0) << run.out;
  EXPECT_EQ(IntField(run.out, "moves_left"), 0) << "moves left are spent as bonus shots";
  EXPECT_EQ(IntField(run.out, "shots"), 1) << run.out;
  EXPECT_EQ(Field(run.out, "shot_colors"), "[\"blue\"]") << run.out;
  EXPECT_GE(IntField(run.out, "popped"), 3) << run.out;
  EXPECT_GE(IntField(run.out, "targets"), GetParam().targets) << run.out;
  EXPECT_GT(IntField(run.out, "score"), 0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SimWins,
    ::testing::Values(Win{"TopClearedWithTheLastMove", kOneRowLevel, kWinningShot, 6},
                      Win{"TopClearedWithMovesToSpare",
                          "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n"
                          "1 1 1 1 1 1 1 0 0 0 0\n",
                          kWinningShot, 6},
                      // The wheel's rows sit four lattice rows down: file row 2 is lattice row 6.
                      Win{"ChickenFreedOnTheWheel",
                          "MODE 1\nSIZE 11/3\nLIMIT 0/1\nCOLOR LIMIT 1\nSTARS 10/20/30\n"
                          "0 0 0 0 0 0 0 0 0 0 0\n"
                          "0 0 0 0 1 1 7 0 0 0 0\n"
                          "0 0 0 0 0 0 0 0 0 0 0\n",
                          "cell:6,4", 1},
                      // 47 balls pop in bursts; the last are still popping when the check looks.
                      Win{"ChickenFreedAfterABigFinalGroup",
                          "MODE 1\nSIZE 11/9\nLIMIT 0/5\nCOLOR LIMIT 1\nSTARS 10/20/30\n"
                          "0 0 0 0 0 0 0 0 0 0 0\n"
                          "0 0 0 1 1 1 1 1 1 0 0\n"
                          "0 0 1 1 1 1 1 1 1 0 0\n"
                          "0 0 1 1 1 1 1 1 1 0 0\n"
                          "0 0 1 1 1 7 1 1 1 0 0\n"
                          "0 0 1 1 1 1 1 1 1 0 0\n"
                          "0 0 1 1 1 1 1 1 1 0 0\n"
                          "0 0 1 1 1 1 1 1 1 0 0\n"
                          "0 0 0 0 0 0 0 0 0 0 0\n",
                          "cell:12,5", 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Every shipped level must stay winnable: a bot that plays fairly well wins
// each of them on one of its first seeds, and a win earns at least one star.
// The later levels are tuned for the bot to lose some seeds, so one seed alone
// would fail on any small change of play.
constexpr uint32_t kShippedLevelSeeds = 5;

class ShippedLevel : public SimBinary, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, IsWonByTheBot) {
  const fs::path level =
      fs::path(POPSLING_SOURCE_ASSETS) / "Levels" / (std::to_string(GetParam()) + ".txt");
  std::string lastRun;
  for (uint32_t seed = 1; seed <= kShippedLevelSeeds; ++seed) {
    const SimProcess run = BotSim(level, seed);
    ExpectReport(run);
    lastRun = run.out;
    if (Field(run.out, "state") != "\"Win\"") continue;
    EXPECT_GE(IntField(run.out, "stars"), 1) << "seed " << seed << ": " << run.out;
    return;
  }
  ADD_FAILURE() << "lost on seeds 1 to " << kShippedLevelSeeds << "; the last: " << lastRun;
}

// Levels are numbered from 1 without gaps: every file there is played.
int ShippedLevelCount() {
  int count = 0;
  while (fs::exists(fs::path(POPSLING_SOURCE_ASSETS) / "Levels" /
                    (std::to_string(count + 1) + ".txt"))) {
    ++count;
  }
  return count;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, ShippedLevelCount() + 1),
                         [](const auto& testInfo) {
                           return "Level" + std::to_string(testInfo.param);
                         });

// Eleven balls up the middle, far more than a fire ball burns; the animal
// hangs from a stone at the edge.
constexpr const char* kColumnLevel =
    "MODE 2\nSIZE 11/11\nLIMIT 0/5\nCOLOR LIMIT 2\nSTARS 10/20/30\n"
    "0 0 0 0 0 1 0 0 0 0 E\n0 0 0 0 0 2 0 0 0 0 A\n0 0 0 0 0 1 0 0 0 0 0\n"
    "0 0 0 0 0 2 0 0 0 0 0\n0 0 0 0 0 1 0 0 0 0 0\n0 0 0 0 0 2 0 0 0 0 0\n"
    "0 0 0 0 0 1 0 0 0 0 0\n0 0 0 0 0 2 0 0 0 0 0\n0 0 0 0 0 1 0 0 0 0 0\n"
    "0 0 0 0 0 2 0 0 0 0 0\n0 0 0 0 0 1 0 0 0 0 0\n";

struct BoostRun {
  const char* name;
  const char* shots;
  int popped;
  const char* shotColours;
};

class SimBoosts : public SimBinary, public ::testing::WithParamInterface<BoostRun> {};

TEST_P(SimBoosts, ABoostBeforeAShotTurnsItsBall) {
  const SimProcess run = Sim(WriteLevel(kColumnLevel), GetParam().shots);
  ExpectReport(run);
  EXPECT_EQ(IntField(run.out, "popped"), GetParam().popped) << run.out;
  EXPECT_EQ(Field(run.out, "shot_colors"), GetParam().shotColours) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, SimBoosts,
    ::testing::Values(BoostRun{"FireBurnsNineAndItself", "--boost fire 0,3", 10, "[\"fire\"]"},
                      // Beside the lowest ball: the blast takes the three within one unit.
                      BoostRun{"ColourBlastPopsWhatIsNear", "--boost color cell:10,6", 4,
                               "[\"color\"]"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SimBinary, LosesTheLevelWhenTheMovesRunOut) {
  const SimProcess run = Sim(WriteLevel(kOneRowLevel), kMissingShot);
  ExpectReport(run);
  EXPECT_EQ(Field(run.out, "state"), "\"GameOver\"") << run.out;
  EXPECT_EQ(Field(run.out, "panel"), "\"MenuPreGameOver\"") << run.out;
  EXPECT_EQ(IntField(run.out, "moves_left"), 0) << run.out;
  EXPECT_EQ(IntField(run.out, "shots"), 1) << run.out;
  EXPECT_EQ(IntField(run.out, "popped"), 0) << run.out;
  EXPECT_EQ(IntField(run.out, "balls_left"), 8) << "the shot stays in the grid: " << run.out;
}

TEST_F(SimBinary, OneMoveBuysOneShotWhateverTheSeed) {
  // Two shots at the red pair would clear the top; a blue first ball does it alone.
  const fs::path level = WriteLevel(
      "MODE 0\nSIZE 11/2\nLIMIT 0/1\nCOLOR LIMIT 2\nSTARS 10/20/30\n"
      "1 1 1 1 1 1 1 1 1 1 1\n"
      "3 3 0 0 0 0 0 0 0 0 0\n");
  struct Case {
    const char* seed;
    const char* firstBall;
    const char* state;
  };
  for (const Case& c :
       {Case{"2", "red", "GameOver"}, Case{"5", "red", "GameOver"}, Case{"3", "blue", "Win"}}) {
    const SimProcess run = Sim(level, "cell:2,9 cell:1,6 cell:1,3", {"--seed", c.seed});
    ExpectReport(run);
    EXPECT_EQ(IntField(run.out, "shots"), 1) << "seed " << c.seed << ": " << run.out;
    EXPECT_EQ(Field(run.out, "shot_colors"),
              std::string(1, '[').append(Quoted(c.firstBall)).append(1, ']'))
        << run.out;
    EXPECT_EQ(Field(run.out, "state"), Quoted(c.state)) << run.out;
    if (std::string_view(c.state) == "GameOver") {
      EXPECT_EQ(IntField(run.out, "score"), 0) << "the one shot popped nothing: " << run.out;
    }
  }
}

TEST_F(SimBinary, ACellPastTheLatticeIsSkippedAndTheNextShotStillGoes) {
  const SimProcess run = Sim(WriteLevel(kOneRowLevel), "cell:5000,3 cell:0,10");
  ExpectReport(run);
  EXPECT_EQ(IntField(run.out, "shots"), 1) << run.out;
}

TEST_F(SimBinary, StopsAtTheFrameBudget) {
  const SimProcess run = Sim(WriteLevel(kOneRowLevel), kMissingShot, {"--max-frames", "30"});
  ExpectReport(run);
  EXPECT_EQ(IntField(run.out, "frames"), 30) << run.out;
  EXPECT_EQ(Field(run.out, "panel"), "null") << run.out;
}

}  // namespace
