// A Vertical level won by its first shot would be no level at all: every
// empty top-row cell counts as a reached target at once, and a shot that pops
// a group holding the rest of the six wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelDataFixture.h"
#include "levels/LevelData.h"
#include "levels/LevelTextReader.h"
#include "levels/SpecialCells.h"
#include "platform/Resources.h"

namespace {

constexpr int kColumns = LevelData::kMapColumns;
constexpr int kTargetsToWin = 6;
constexpr int kSmallestGroup = 3;

using Cell = std::pair<int, int>;

class FirstShot {
 public:
  explicit FirstShot(int rows) : rows_(rows) {}

  static int Code(int row, int col) {
    if (row < 0 || col < 0 || col >= kColumns || row >= LevelData::kMapRows) return 0;
    return LevelData::map[static_cast<size_t>(kColumns * row + col)];
  }

  std::vector<Cell> Neighbours(int row, int col) const {
    const int shift = row % 2 == 0 ? 0 : 1;
    std::vector<Cell> around{{row, col - 1}, {row, col + 1}};
    for (int dr : {-1, 1}) {
      around.emplace_back(row + dr, col - 1 + shift);
      around.emplace_back(row + dr, col + shift);
    }
    std::vector<Cell> inside;
    for (const Cell& c : around) {
      if (c.first >= 0 && c.first <= rows_ && c.second >= 0 && c.second < kColumns) {
        inside.push_back(c);
      }
    }
    return inside;
  }

  // The top-row targets reached at once plus what the best first shot pops there.
  int BestTopTargets() const {
    int emptyTop = 0;
    for (int col = 0; col < kColumns; ++col) emptyTop += Code(0, col) == 0 ? 1 : 0;
    int best = emptyTop;
    for (int row = 0; row <= rows_; ++row) {
      for (int col = 0; col < kColumns; ++col) {
        if (Code(row, col) != 0) continue;
        for (int colour = 1; colour <= 5; ++colour) {
          best = std::max(best, emptyTop + TopCellsPopped(row, col, colour));
        }
      }
    }
    return best;
  }

 private:
  // A shot of `colour` landing in the free cell: the group it joins, rainbows included.
  int TopCellsPopped(int row, int col, int colour) const {
    auto joins = [colour](int code) { return code == colour || code == special_cells::kRainbow; };
    std::set<Cell> group;
    std::vector<Cell> open;
    for (const Cell& c : Neighbours(row, col)) {
      if (joins(Code(c.first, c.second))) open.push_back(c);
    }
    while (!open.empty()) {
      const Cell at = open.back();
      open.pop_back();
      if (!group.insert(at).second) continue;
      for (const Cell& c : Neighbours(at.first, at.second)) {
        if (joins(Code(c.first, c.second))) open.push_back(c);
      }
    }
    if (static_cast<int>(group.size()) + 1 < kSmallestGroup) return 0;
    int top = row == 0 ? 1 : 0;
    for (const Cell& c : group) top += c.first == 0 ? 1 : 0;
    return top;
  }

  int rows_;
};

using ShippedLevelsFirstShot = LevelDataFixture;

TEST_F(ShippedLevelsFirstShot, NoVerticalLevelIsWonByItsFirstShot) {
  platform::Resources::SetAssetsRoot(POPSLING_SOURCE_ASSETS);
  int vertical = 0;
  const std::filesystem::path folder = std::filesystem::path(POPSLING_SOURCE_ASSETS) / "Levels";
  for (int level = 1; std::filesystem::exists(folder / (std::to_string(level) + ".txt")); ++level) {
    const auto text = LevelData::LoadLevelText(level);
    ASSERT_TRUE(text.has_value()) << "level " << level;
    const LevelTextResult result = LevelTextReader::Read(*text, LevelData::ResourcePath(level));
    ASSERT_TRUE(result.ok) << result.error;
    if (LevelData::mode != ModeGame::Vertical) continue;
    ++vertical;
    EXPECT_LT(FirstShot(result.maxRows).BestTopTargets(), kTargetsToWin) << "level " << level;
  }
  EXPECT_GT(vertical, 0);
}

}  // namespace
