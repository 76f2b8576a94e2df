#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/FrameTimes.h"
#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchStore() {
  const fs::path dir =
      fs::temp_directory_path() / ("popsling-prefs-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  return dir / "progress.db";
}

// The game saves after every change on the main thread, so this must stay
// far below a millisecond.
void SetIntAndSave(benchmark::State& state) {
  const fs::path store = BenchStore();
  platform::Prefs::Open(store);
  int value = 0;
  for (auto _ : state) {
    platform::Prefs::SetInt("stars", ++value);
    benchmark::DoNotOptimize(platform::Prefs::Save());
  }
  platform::Prefs::Close();
  fs::remove_all(store.parent_path());
}
BENCHMARK(SetIntAndSave);

// The win's count-up saves its keys 67 times in one frame. While another
// process holds the file's write lock no save may wait for it (each used to
// wait 100 ms); without a lock the burst is one write more than the first.
void SixtySevenSavesInAFrame(benchmark::State& state) {
  const bool locked = state.range(0) != 0;
  const fs::path store = BenchStore();
  platform::Prefs::Open(store);
  platform::Prefs::EndOfFrame();
  sqlite3* other = nullptr;
  if (locked) {
    sqlite3_open(store.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  int value = 0;
  for (auto _ : state) {
    for (int i = 0; i < 67; ++i) {
      platform::Prefs::SetInt("Score12", ++value);
      benchmark::DoNotOptimize(platform::Prefs::Save());
    }
    platform::Prefs::EndOfFrame();
  }
  if (other) {
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  platform::Prefs::Close();
  fs::remove_all(store.parent_path());
}
BENCHMARK(SixtySevenSavesInAFrame)
    ->ArgName("locked")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// A session's worth of saves, each timed: the worst one is the frame a player
// sees stall. On a shared machine the scheduler alone can stall a thread for
// milliseconds, so saves the OS preempted are told apart from saves that
// waited (blocked on the disk or a lock) of their own accord.
void WorstOf5000Saves(benchmark::State& state) {
  constexpr int kSaves = 5000;
  using Clock = std::chrono::steady_clock;
  int64_t worst = 0, worstUnpreempted = 0, p99 = 0, p50 = 0;
  int blocked = 0, failed = 0;
  for (auto _ : state) {
    const fs::path store = BenchStore();
    platform::Prefs::Open(store);
    platform::FrameTimes saves;
    for (int i = 0; i < kSaves; ++i) {
      rusage before{}, after{};
      getrusage(RUSAGE_THREAD, &before);
      const Clock::time_point start = Clock::now();
      platform::Prefs::SetInt("Gems", i);
      if (!platform::Prefs::Save()) ++failed;
      const int64_t micros =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
      getrusage(RUSAGE_THREAD, &after);
      saves.Add(micros);
      if (after.ru_nvcsw != before.ru_nvcsw) ++blocked;
      if (after.ru_nivcsw == before.ru_nivcsw)
        worstUnpreempted = std::max(worstUnpreempted, micros);
    }
    platform::Prefs::Close();
    fs::remove_all(store.parent_path());
    worst = std::max(worst, saves.Max());
    p99 = std::max(p99, saves.Percentile(99));
    p50 = std::max(p50, saves.Percentile(50));
  }
  state.counters["worst_us"] = static_cast<double>(worst);
  state.counters["worst_unpreempted_us"] = static_cast<double>(worstUnpreempted);
  state.counters["blocked_saves"] = blocked;
  state.counters["failed_saves"] = failed;
  state.counters["p99_us"] = static_cast<double>(p99);
  state.counters["p50_us"] = static_cast<double>(p50);
}
BENCHMARK(WorstOf5000Saves)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
