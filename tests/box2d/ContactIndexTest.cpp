/*
 * Checks that the contact index treats a pair of proxy ids as unordered and stays correct while
 * pairs are added, erased and cleared, first with a few pairs and then with 6000.
 */
#include <box2d/b2_contact_index.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ContactIndexTest, APairIsTheSameEitherWayRound) {
  b2ContactIndex index;
  EXPECT_FALSE(index.Contains(1, 2)) << "an index never filled";
  index.Insert(1, 23);
  EXPECT_TRUE(index.Contains(1, 23));
  EXPECT_TRUE(index.Contains(23, 1));
  EXPECT_FALSE(index.Contains(1, 2));
  EXPECT_FALSE(index.Contains(0, 23)) << "proxy 0 is a proxy like any other";
  index.Insert(0, 1);
  EXPECT_TRUE(index.Contains(1, 0));
  index.Insert(23, 1);
  EXPECT_EQ(index.GetCount(), 2u) << "the same pair twice";
  index.Erase(23, 1);
  EXPECT_FALSE(index.Contains(1, 23));
  EXPECT_TRUE(index.Contains(0, 1));
  EXPECT_EQ(index.GetCount(), 1u);
}

// Thousands of pairs, as a dense pack has: growing and removing in between must
// keep every remaining pair findable (removal pulls later pairs of a run back).
TEST(ContactIndexTest, RemovingSomePairsOfAFullIndexKeepsEveryOtherOne) {
  b2ContactIndex index;
  std::vector<std::pair<int, int>> pairs;
  for (int a = 0; a < 100; ++a) {
    // Gives 100 times 60 different pairs; second ids start at 1000, so they never meet a first id.
    for (int b = a; b < a + 60; ++b) pairs.emplace_back(a, 1000 + b);
  }
  for (auto [a, b] : pairs) index.Insert(a, b);
  ASSERT_EQ(index.GetCount(), pairs.size());
  // Ids are passed the other way round from how they were inserted, so erasing must ignore their
  // order too.
  for (size_t i = 0; i < pairs.size(); i += 3) index.Erase(pairs[i].second, pairs[i].first);
  index.Erase(4000, 4001);  // never there
  size_t kept = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const bool erased = i % 3 == 0;
    ASSERT_EQ(index.Contains(pairs[i].first, pairs[i].second), !erased) << "pair " << i;
    kept += erased ? 0 : 1;
  }
  EXPECT_EQ(index.GetCount(), kept);
  index.Clear();
  EXPECT_EQ(index.GetCount(), 0u);
  // Pair 1 survived the erasing, as 1 is no multiple of 3, so only Clear can have removed it.
  EXPECT_FALSE(index.Contains(pairs[1].first, pairs[1].second));
}

}  // namespace
