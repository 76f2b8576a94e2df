#pragma once

#include <benchmark/benchmark.h>

#include "platform/FrameTimes.h"

namespace bench {

// The frames of the slowest of a benchmark's runs, by wall clock and by CPU.
class WorstRun {
 public:
  platform::FrameTimes times, cpuTimes;

  // Keeps the run just timed in `times` and `cpuTimes` if it is the slowest yet.
  void Keep() {
    if (times.Max() > worstTimes_.Max() || worstTimes_.empty()) {
      worstTimes_ = times;
      worstCpuTimes_ = cpuTimes;
    }
    times = {};
    cpuTimes = {};
  }

  void Report(benchmark::State& state) const {
    state.counters["worst_us"] = static_cast<double>(worstTimes_.Max());
    state.counters["p99_us"] = static_cast<double>(worstTimes_.Percentile(99));
    state.counters["p50_us"] = static_cast<double>(worstTimes_.Percentile(50));
    state.counters["worst_cpu_us"] = static_cast<double>(worstCpuTimes_.Max());
    state.counters["p99_cpu_us"] = static_cast<double>(worstCpuTimes_.Percentile(99));
  }

 private:
  platform::FrameTimes worstTimes_, worstCpuTimes_;
};

}  // namespace bench
