/*
 * Feeds FrameTimes hand-made frame lengths and checks the percentiles and the maximum it gives
 * back, down to a single frame and none.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/FrameTimes.h"

using platform::FrameTimes;

namespace {

FrameTimes Of(std::initializer_list<int64_t> micros) {
  FrameTimes times;
  for (const int64_t m : micros) times.Add(m);
  return times;
}

TEST(FrameTimes, PercentilesTakeTheNearestRankOfTheSortedFrames) {
  // One slow frame in a hundred is the 99th percentile's edge, not its value.
  FrameTimes times;
  // Frame 37 is the slow one, so sorted rank 50 holds 51, rank 99 holds 100 and rank 100 holds
  // 5000.
  for (int i = 1; i <= 100; ++i) times.Add(i == 37 ? 5000 : i);
  EXPECT_EQ(times.Percentile(50), 51);
  EXPECT_EQ(times.Percentile(99), 100);
  EXPECT_EQ(times.Percentile(100), 5000);
  EXPECT_EQ(times.Max(), 5000);
}

TEST(FrameTimes, ASingleFrameIsEveryPercentileAndNoFrameIsZero) {
  EXPECT_EQ(Of({7}).Percentile(1), 7);
  EXPECT_EQ(Of({7}).Percentile(99), 7);
  EXPECT_EQ(Of({}).Percentile(50), 0);
  EXPECT_EQ(Of({}).Max(), 0);
}

}  // namespace
