/*
 * Checks that integer ranges leave out their upper end, float ranges may reach it, and a seed
 * fixes the whole sequence. The generator is shared state behind static calls, so tests that lean
 * on particular draws seed it first. DrawMixedSequence supplies the runs that the same-seed test
 * compares.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/Random.h"

namespace platform {
namespace {

TEST(RandomTest, IntegerRangeHitsEveryValueButNeverTheUpperEnd) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, IntegerRangeGivesMinWhenMaxIsNotAbove) {
  struct Case {
    int min, max;
  };
  // Equal and reversed ends both give min, so Range(5, 1) is 5; the last pair is the widest
  // reversal an int allows.
  for (const Case c : {Case{4, 4}, Case{5, 1}, Case{INT_MAX, INT_MIN}}) {
    EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, FullIntegerSpanStaysInRange) {
  Random::Seed(3);
  for (int i = 0; i < 1000; ++i) {
    // The span here is 2^32 - 1, which does not fit an int, so max - min must not be computed in
    // int. Only the upper end is checked, as no int lies below INT_MIN.
    const int value = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
  }
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  struct Case {
    float min, max;
  };
  Random::Seed(11);
  for (const Case c :
       {Case{0.0f, 1.0f}, Case{-3.5f, -3.4f}, Case{-1e30f, 1e30f}, Case{2.0f, 2.0f}}) {
    for (int i = 0; i < 1000; ++i) {
      const float value = Random::Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LE(value, c.max);
    }
  }
  for (int i = 0; i < 1000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

std::vector<float> DrawMixedSequence(uint32_t seed) {
  Random::Seed(seed);
  std::vector<float> drawn;
  for (int i = 0; i < 50; ++i) {
    // Whole numbers up to 999 convert to float exactly, so comparing the vectors loses nothing.
    drawn.push_back(static_cast<float>(Random::Range(0, 1000)));
    drawn.push_back(Random::Range(-5.0f, 5.0f));
    drawn.push_back(Random::Value());
  }
  return drawn;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  EXPECT_EQ(DrawMixedSequence(42), DrawMixedSequence(42));
  EXPECT_NE(DrawMixedSequence(42), DrawMixedSequence(43));
}

// Recorded runs and seeded tests rely on one sequence on every toolchain;
// these numbers catch a change to the generator or the range mapping.
TEST(RandomTest, SeedGivesTheRecordedSequence) {
  Random::Seed(2026);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(Random::Range(0, 100));
  EXPECT_EQ(drawn, (std::vector<int>{37, 68, 2, 53, 60, 83, 14, 72}));
}

}  // namespace
}  // namespace platform
