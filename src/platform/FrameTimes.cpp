/*
 * Picks the nearest-rank percentile and the maximum out of the collected samples, and reads the
 * calling thread's CPU clock.
 */
#include "platform/FrameTimes.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace platform {

int64_t FrameTimes::Percentile(double p) const {
  if (samples_.empty()) return 0;
  std::vector<int64_t> sorted = samples_;
  const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  // Ranks count from 1: with 10 samples, p = 95 gives 9.5, rounded up to rank 10, index 9. The
  // clamp keeps the index valid at the ends.
  const size_t index = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(index), sorted.end());
  return sorted[index];
}

int64_t FrameTimes::Max() const {
  return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

int64_t ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

}  // namespace platform
