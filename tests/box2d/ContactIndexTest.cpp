#include <box2d/b2_contact_index.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Stand-ins for fixtures: only their addresses count.
std::array<char, 4096> shapes{};
b2ContactIndex::Part P(int shape, int child = 0) { return {&shapes[shape], child}; }

TEST(ContactIndexTest, APairIsTheSameEitherWayRoundAndItsChildrenCount) {
  b2ContactIndex index;
  EXPECT_FALSE(index.Contains(P(1), P(2))) << "an index never filled";
  index.Insert(P(1), P(2, 3));
  EXPECT_TRUE(index.Contains(P(1), P(2, 3)));
  EXPECT_TRUE(index.Contains(P(2, 3), P(1)));
  EXPECT_FALSE(index.Contains(P(1), P(2)));
  EXPECT_FALSE(index.Contains(P(1, 3), P(2)));
  index.Insert(P(2, 3), P(1));
  EXPECT_EQ(index.GetCount(), 1u) << "the same pair twice";
  index.Erase(P(2, 3), P(1));
  EXPECT_FALSE(index.Contains(P(1), P(2, 3)));
  EXPECT_EQ(index.GetCount(), 0u);
}

// Thousands of pairs, as a dense pack has: growing and removing in between must
// keep every remaining pair findable (removal pulls later pairs of a run back).
TEST(ContactIndexTest, RemovingSomePairsOfAFullIndexKeepsEveryOtherOne) {
  b2ContactIndex index;
  std::vector<std::pair<int, int>> pairs;
  for (int a = 0; a < 100; ++a) {
    for (int b = a; b < a + 60; ++b) pairs.emplace_back(a, 1000 + b);
  }
  for (auto [a, b] : pairs) index.Insert(P(a), P(b));
  ASSERT_EQ(index.GetCount(), pairs.size());
  for (size_t i = 0; i < pairs.size(); i += 3) index.Erase(P(pairs[i].second), P(pairs[i].first));
  index.Erase(P(4000), P(4001));  // never there
  size_t kept = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const bool erased = i % 3 == 0;
    ASSERT_EQ(index.Contains(P(pairs[i].first), P(pairs[i].second)), !erased) << "pair " << i;
    kept += erased ? 0 : 1;
  }
  EXPECT_EQ(index.GetCount(), kept);
  index.Clear();
  EXPECT_EQ(index.GetCount(), 0u);
  EXPECT_FALSE(index.Contains(P(pairs[1].first), P(pairs[1].second)));
}

}  // namespace
