#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The cost of each frame step of a run, in microseconds, and the figures the
// simulator, the window and the benchmarks report from them.
class FrameTimes {
 public:
  void Add(int64_t micros) { samples_.push_back(micros); }
  bool empty() const { return samples_.empty(); }
  // The nearest-rank percentile (0 < p <= 100); 0 with no samples.
  int64_t Percentile(double p) const;
  int64_t Max() const;

 private:
  std::vector<int64_t> samples_;
};

// The calling thread's CPU time so far, in microseconds: what a frame itself
// cost, whatever else the machine was running meanwhile.
int64_t ThreadCpuMicros();

}  // namespace platform
