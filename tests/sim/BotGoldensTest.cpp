// The bot's games on a fixed table of levels and seeds, each against the checksum of the
// JSON it gave when the table was written: a change in the arithmetic (a compiler that
// fuses a*b+c, another libm, another Box2D) changes games, and this fails on any machine.
// A change of play on purpose rewrites the table in the same commit:
//   POPSLING_UPDATE_GOLDENS=1 build/tests/popsling_tests --gtest_filter='BotGoldens.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sim/LevelFile.h"
#include "sim/SimRun.h"

namespace {

struct GoldenGame {
  int level = 0;
  uint32_t seed = 0;
  std::string checksum;
};

// FNV-1a, 64 bits: short enough to read in a diff, and the same on every machine.
std::string Checksum(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// One "level seed checksum" a line; '#' starts a comment line.
std::vector<GoldenGame> ReadTable(std::string& header) {
  std::ifstream in(POPSLING_BOT_GOLDENS);
  std::vector<GoldenGame> games;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      header += line + "\n";
      continue;
    }
    std::istringstream fields(line);
    GoldenGame game;
    fields >> game.level >> game.seed >> game.checksum;
    games.push_back(game);
  }
  return games;
}

std::string BotJson(int level, uint32_t seed) {
  std::string error;
  const std::filesystem::path file =
      std::filesystem::path(POPSLING_SOURCE_ASSETS) / "Levels" / (std::to_string(level) + ".txt");
  std::optional<LevelFile> levelFile = LevelFile::Load(file, error);
  if (!levelFile) return "cannot load " + file.string() + ": " + error;
  SimRun::Input input{std::move(*levelFile), seed, {}, true};
  const std::optional<SimReport> report = SimRun::Play(input);
  return report ? report->ToJson() : "no scratch folder for the run";
}

TEST(BotGoldens, EveryGameOfTheTablePlaysAsItDidWhenTheTableWasWritten) {
  std::string header;
  std::vector<GoldenGame> games = ReadTable(header);
  ASSERT_FALSE(games.empty()) << "no games in " << POPSLING_BOT_GOLDENS;
  const bool update = std::getenv("POPSLING_UPDATE_GOLDENS") != nullptr;
  for (GoldenGame& game : games) {
    const std::string json = BotJson(game.level, game.seed);
    const std::string played = Checksum(json);
    if (update) {
      game.checksum = played;
      continue;
    }
    EXPECT_EQ(played, game.checksum)
        << "level " << game.level << " seed " << game.seed << " now plays as " << json;
  }
  if (update) {
    std::ofstream out(POPSLING_BOT_GOLDENS);
    out << header;
    for (const GoldenGame& game : games) {
      out << game.level << ' ' << game.seed << ' ' << game.checksum << '\n';
    }
    ASSERT_TRUE(out.good()) << "cannot write " << POPSLING_BOT_GOLDENS;
  }
}

}  // namespace
