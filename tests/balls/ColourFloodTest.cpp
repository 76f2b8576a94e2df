#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "balls/ColourFlood.h"
#include "balls/ShotSceneFixture.h"

using platform::GameObject;

namespace {

struct FloodCase {
  const char* name;
  std::vector<std::string> rows;
  int row;
  int col;
};

std::vector<GameObject*> Objects(const ColourFlood::ObjectList& group) {
  std::vector<GameObject*> objects;
  for (const ColourFlood::ObjectRef& entry : group) objects.push_back(entry.get());
  return objects;
}

class ColourFloodTest : public ShotSceneFixture, public ::testing::WithParamInterface<FloodCase> {};

// The shapes gathered once must give the group, in its order, that asking
// ball by ball gives: the pop order and the repeats both count.
TEST_P(ColourFloodTest, TheGatheredShapesGiveTheGroupOfTheOneByOneSearch) {
  const FloodCase& c = GetParam();
  PlayLevel(AnimalsLevel(c.rows));
  GameObject* start = BallAt(c.row, c.col);
  ASSERT_NE(start, nullptr);

  const ColourFlood::ObjectList alone =
      ColourFlood::GroupOf(*start, std::numeric_limits<size_t>::max());
  ASSERT_GT(alone.size(), ColourFlood::kAsksBeforeBatch) << "too small to reach the batch";
  EXPECT_EQ(Objects(ColourFlood::GroupOf(*start, 0)), Objects(alone)) << "batched from the start";
  EXPECT_EQ(Objects(ColourFlood::GroupOf(*start)), Objects(alone)) << "batched after a few asks";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ColourFloodTest,
    ::testing::Values(
        FloodCase{"AWideFieldWithHoles",
                  {"1 1 1 1 1 1 1 1 1 1 1", "1 1 4 1 1 1 1 2 1 1 1", "1 1 1 1 3 1 1 1 1 4 1",
                   "1 2 1 1 1 1 1 1 1 1 1", "1 1 1 1 1 4 4 1 1 1 1", "1 1 1 3 1 1 1 1 2 1 1"},
                  3,
                  5},
        // A long path through another colour: the deep end of the search.
        FloodCase{"AWindingPath",
                  {"1 1 1 1 1 1 1 1 1 1 4", "4 4 4 4 4 4 4 4 4 1 4", "4 1 1 1 1 1 1 1 1 1 4",
                   "4 1 4 4 4 4 4 4 4 4 4", "4 1 1 1 1 1 1 1 1 1 1"},
                  0,
                  0},
        // Every list holds the other colour's balls too, which the search passes over.
        FloodCase{"TwoColoursInStripes",
                  {"1 2 1 2 1 2 1 2 1 2 1", "1 2 1 2 1 2 1 2 1 2 1", "1 1 1 1 1 1 1 1 1 1 1",
                   "2 1 2 1 2 1 2 1 2 1 2", "1 1 1 1 1 1 1 1 1 1 1"},
                  2,
                  4}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
