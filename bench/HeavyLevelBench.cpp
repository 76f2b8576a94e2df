// The heaviest fields we ship benchmarks for: 11 x 70 balls, a blue top row,
// a red row under it and a red column down the middle of a green field. One
// red shot at the column's foot pops 80 balls and sends 680 falling.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchLevel.h"
#include "WorstRun.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScene.h"
#include "sim/ScratchFolder.h"
#include "vocabulary/FieldStats.h"

namespace {

using namespace platform;
using bench::BenchLevel;
using bench::WorstRun;

constexpr const char* kHeavyLevel = POPSLING_BENCH_LEVELS "/heavy-11x70.txt";
const Shot kColumnFoot = Shot::AtCell(69, 5);
// Ten seconds of play after the release: the fall is over long before.
constexpr int kFramesAfterShot = 600;

// The first seed whose first catapult ball is red (the column's colour).
uint32_t RedSeed() { return bench::SeedWithFirstBall(kHeavyLevel, "red"); }

// Whole frames while the big group falls, from the release on.
void HeavyLevelShotFalls(benchmark::State& state) {
  WorstRun worst;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<BenchLevel>(kHeavyLevel, RedSeed());
    level->StepToFirstBall();
    level->Shoot(kColumnFoot);
    state.ResumeTiming();
    int frames = 0;
    level->StepUntil([&] { return frames++ >= kFramesAfterShot; }, &worst.times, &worst.cpuTimes);
    state.PauseTiming();
    worst.Keep();
    state.counters["seed"] = RedSeed();
    state.counters["popped"] = FieldStats::popped;
    state.counters["fallen"] = FieldStats::fallen;
    level.reset();
    state.ResumeTiming();
  }
  worst.Report(state);
}
BENCHMARK(HeavyLevelShotFalls)->Iterations(5)->Unit(benchmark::kMillisecond);

// The heaviest real case: the same field with the red row on top, so the one red shot at
// the column's foot pops 81 balls, drops the other ~720 and wins the level; the win
// sequence (the moves left spent, the end panel) is timed with it.
constexpr const char* kWinLevel = POPSLING_BENCH_LEVELS "/heavy-11x70-win.txt";
// The fall and the win sequence end within about 1 100 frames of the release.
constexpr int kFramesThroughTheWin = 1300;

void HeavyLevelShotWins(benchmark::State& state) {
  WorstRun worst;
  const uint32_t seed = bench::SeedWithFirstBall(kWinLevel, "red");
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<BenchLevel>(kWinLevel, seed);
    level->StepToFirstBall();
    level->Shoot(kColumnFoot);
    state.ResumeTiming();
    int frames = 0;
    level->StepUntil([&] { return frames++ >= kFramesThroughTheWin; }, &worst.times,
                     &worst.cpuTimes);
    state.PauseTiming();
    worst.Keep();
    state.counters["seed"] = seed;
    state.counters["popped"] = FieldStats::popped;
    state.counters["fallen"] = FieldStats::fallen;
    level.reset();
    state.ResumeTiming();
  }
  worst.Report(state);
}
BENCHMARK(HeavyLevelShotWins)->Iterations(5)->Unit(benchmark::kMillisecond);

// The scene load and its first frame, where the grid builder lays out 770 balls.
void BuildTheHeavyLevel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scratch = std::make_unique<ScratchFolder>();
    static const std::string text = bench::ReadFile(kHeavyLevel);
    ServeLevelText(1, text);
    Random::Seed(RedSeed());
    auto backend = std::make_unique<HeadlessBackend>();
    auto engine = std::make_unique<Engine>(*backend);
    engine->RegisterScene("game", 2, BuildGameScene);
    state.ResumeTiming();
    engine->LoadSceneNow("game");
    engine->Step();
    state.PauseTiming();
    engine.reset();
    backend.reset();
    scratch.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BuildTheHeavyLevel)->Unit(benchmark::kMillisecond);

// Every frame of the opening scroll of the 770-ball field, until the picture panel shows.
void OpeningScrollOfTheHeavyLevel(benchmark::State& state) {
  WorstRun worst;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<BenchLevel>(kHeavyLevel, RedSeed());
    level->engine().Step();  // the build
    state.ResumeTiming();
    level->StepUntil([&] { return level->field().PictureShown(); }, &worst.times, &worst.cpuTimes);
    state.PauseTiming();
    worst.Keep();
    level.reset();
    state.ResumeTiming();
  }
  worst.Report(state);
}
BENCHMARK(OpeningScrollOfTheHeavyLevel)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
