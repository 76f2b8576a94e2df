// A field move during play on the 770-ball field: the heavy level with two
// blue balls at the foot of its left edge. A blue shot there pops the three,
// and the field comes down to bring its lowest balls back into view.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchLevel.h"
#include "WorstRun.h"
#include "vocabulary/FieldStats.h"

namespace {

using bench::BenchLevel;
using bench::WorstRun;

constexpr const char* kBlueFootLevel = POPSLING_BENCH_LEVELS "/heavy-11x70-blue-foot.txt";
const Shot kBlueFoot = Shot::AtCell(69, 0);
// Half a second with a still field and nothing moving: the move is over.
constexpr int kRestFrames = 30;
constexpr float kStillDistance = 1e-4f;

// Every frame from the release until the field has come to rest with the next
// ball ready: the shot's flight, the pop, and the field's move.
void FieldMoveOnTheHeavyLevel(benchmark::State& state) {
  const uint32_t seed = bench::SeedWithFirstBall(kBlueFootLevel, "blue");
  WorstRun worst;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<BenchLevel>(kBlueFootLevel, seed);
    level->StepToFirstBall();
    const float before = level->field().FieldPosition().y;
    level->Shoot(kBlueFoot);
    state.ResumeTiming();
    SimField& field = level->field();
    float lastY = before;
    int restFrames = 0;
    int moveFrames = 0;
    const auto rested = [&] {
      const float y = field.FieldPosition().y;
      const bool still = std::abs(y - lastY) < kStillDistance;
      if (!still) ++moveFrames;
      restFrames = still && field.Quiet() && field.ReadyBall() ? restFrames + 1 : 0;
      lastY = y;
      return restFrames > kRestFrames;
    };
    level->StepUntil(rested, &worst.times, &worst.cpuTimes);
    state.PauseTiming();
    worst.Keep();
    state.counters["seed"] = seed;
    state.counters["popped"] = FieldStats::popped;
    state.counters["moved"] = field.FieldPosition().y - before;
    state.counters["move_frames"] = moveFrames;
    level.reset();
    state.ResumeTiming();
  }
  worst.Report(state);
}
BENCHMARK(FieldMoveOnTheHeavyLevel)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
