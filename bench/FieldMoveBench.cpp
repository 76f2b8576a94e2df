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
// The shot after the move: the field's shapes have moved since Box2D last saw
// them, and this one pops nothing.
const Shot kAfterTheMove = Shot::AtCell(68, 10);
// Half a second with a still field and nothing moving: the move is over.
constexpr int kRestFrames = 30;
constexpr float kStillDistance = 1e-4f;

// Counts the frames the field moves in, and tells when it has come to rest
// with the next ball ready.
class RestWatch {
 public:
  explicit RestWatch(SimField& field) : field_(field), lastY_(field.FieldPosition().y) {}

  bool Rested() {
    const float y = field_.FieldPosition().y;
    const bool still = std::abs(y - lastY_) < kStillDistance;
    if (!still) ++moveFrames_;
    restFrames_ = still && field_.Quiet() && field_.ReadyBall() ? restFrames_ + 1 : 0;
    lastY_ = y;
    return restFrames_ > kRestFrames;
  }
  int moveFrames() const { return moveFrames_; }

 private:
  SimField& field_;
  float lastY_;
  int restFrames_ = 0;
  int moveFrames_ = 0;
};

std::unique_ptr<BenchLevel> LevelAtFirstBall(uint32_t seed) {
  auto level = std::make_unique<BenchLevel>(kBlueFootLevel, seed);
  level->StepToFirstBall();
  return level;
}

// Steps until the field has come to rest, timing each frame into `worst` when
// given; returns how many frames the field moved in.
int StepToRest(BenchLevel& level, WorstRun* worst = nullptr) {
  RestWatch watch(level.field());
  level.StepUntil([&] { return watch.Rested(); }, worst ? &worst->times : nullptr,
                  worst ? &worst->cpuTimes : nullptr);
  return watch.moveFrames();
}

// Every frame from the release until the field has come to rest with the next
// ball ready: the shot's flight, the pop, and the field's move.
void FieldMoveOnTheHeavyLevel(benchmark::State& state) {
  const uint32_t seed = bench::SeedWithFirstBall(kBlueFootLevel, "blue");
  WorstRun worst;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = LevelAtFirstBall(seed);
    const float before = level->field().FieldPosition().y;
    level->Shoot(kBlueFoot);
    state.ResumeTiming();
    const int moveFrames = StepToRest(*level, &worst);
    state.PauseTiming();
    worst.Keep();
    state.counters["seed"] = seed;
    state.counters["popped"] = FieldStats::popped;
    state.counters["moved"] = level->field().FieldPosition().y - before;
    state.counters["move_frames"] = moveFrames;
    level.reset();
    state.ResumeTiming();
  }
  worst.Report(state);
}
BENCHMARK(FieldMoveOnTheHeavyLevel)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same move, then every frame of the next shot until the field rests again:
// what the move left for later (Box2D meets the moved shapes again) shows here.
void NextShotAfterAFieldMove(benchmark::State& state) {
  const uint32_t seed = bench::SeedWithFirstBall(kBlueFootLevel, "blue");
  WorstRun worst;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = LevelAtFirstBall(seed);
    level->Shoot(kBlueFoot);
    StepToRest(*level);
    const int poppedBefore = FieldStats::popped;
    level->Shoot(kAfterTheMove);
    state.ResumeTiming();
    StepToRest(*level, &worst);
    state.PauseTiming();
    worst.Keep();
    state.counters["popped"] = FieldStats::popped - poppedBefore;
    level.reset();
    state.ResumeTiming();
  }
  worst.Report(state);
}
BENCHMARK(NextShotAfterAFieldMove)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
