// The heaviest field we ship a benchmark for: 11 x 70 balls, a blue top row,
// a red row under it and a red column down the middle of a green field. One
// red shot at the column's foot pops 80 balls and sends 680 falling.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScene.h"
#include "sim/FrameTimes.h"
#include "sim/ScratchFolder.h"
#include "sim/SimField.h"
#include "vocabulary/FieldStats.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr const char* kHeavyLevel = POPSLING_BENCH_LEVELS "/heavy-11x70.txt";
// The first seed whose first catapult ball is red (the column's colour).
constexpr uint32_t kFirstSeedToTry = 1;
constexpr uint32_t kLastSeedToTry = 64;
const Shot kColumnFoot = Shot::AtCell(69, 5);
// Ten seconds of play after the release: the fall is over long before.
constexpr int kFramesAfterShot = 600;
constexpr int kFrameBudget = 2000;

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int64_t ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int64_t MicrosOf(Clock::duration d) {
  return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

// The heavy level served from a scratch folder, its scene loaded but not yet started.
class HeavyLevel {
 public:
  explicit HeavyLevel(uint32_t seed) {
    static const std::string text = ReadFile(kHeavyLevel);
    ServeLevelText(1, text);
    Random::Seed(seed);
    FieldStats::Reset();
    engine_.RegisterScene("game", 2, BuildGameScene);
    engine_.LoadSceneNow("game");
  }

  Engine& engine() { return engine_; }
  HeadlessBackend& backend() { return backend_; }
  SimField& field() { return field_; }

  // Steps until `done`, each frame timed by the wall clock and by the thread's
  // own CPU clock (which a busy machine's scheduler does not inflate); false if
  // the budget ran out first.
  template <class Done>
  bool StepUntil(Done done, FrameTimes* times = nullptr, FrameTimes* cpuTimes = nullptr) {
    for (int i = 0; i < kFrameBudget; ++i) {
      if (done()) return true;
      const Clock::time_point start = Clock::now();
      const int64_t cpuStart = ThreadCpuMicros();
      engine_.Step();
      if (times) times->Add(MicrosOf(Clock::now() - start));
      if (cpuTimes) cpuTimes->Add(ThreadCpuMicros() - cpuStart);
    }
    return done();
  }

 private:
  ScratchFolder scratch_;
  HeadlessBackend backend_;
  Engine engine_{backend_};
  SimField field_{engine_};
};

// The catapult's colours come from the game's one random stream, so which seed
// gives a red first ball changes with the game; it is looked up once.
uint32_t RedSeed() {
  static const uint32_t seed = [] {
    for (uint32_t s = kFirstSeedToTry; s <= kLastSeedToTry; ++s) {
      HeavyLevel level(s);
      SimField& field = level.field();
      level.StepUntil([&] { return field.PictureShown(); });
      field.ClosePicture();
      level.StepUntil([&] { return field.ReadyBall() != nullptr; });
      if (GameObject* ball = field.ReadyBall(); ball && SimField::ColourOf(*ball) == "red")
        return s;
    }
    return kFirstSeedToTry;
  }();
  return seed;
}

// The frames of the slowest of a benchmark's runs, by wall clock and by CPU.
class WorstRun {
 public:
  FrameTimes times, cpuTimes;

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
  FrameTimes worstTimes_, worstCpuTimes_;
};

// Whole frames while the big group falls, from the release on.
void HeavyLevelShotFalls(benchmark::State& state) {
  WorstRun worst;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<HeavyLevel>(RedSeed());
    SimField& field = level->field();
    level->StepUntil([&] { return field.PictureShown(); });
    field.ClosePicture();
    level->StepUntil([&] { return field.ReadyBall() != nullptr; });
    const Vec2 aim = field.AimPoint(kColumnFoot).value_or(Vec2{0, 0});
    level->backend().PressAtWorld(aim);
    level->engine().Step();
    level->backend().ReleaseAtWorld(aim);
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

// The scene load and its first frame, where the grid builder lays out 770 balls.
void BuildTheHeavyLevel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scratch = std::make_unique<ScratchFolder>();
    static const std::string text = ReadFile(kHeavyLevel);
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
    auto level = std::make_unique<HeavyLevel>(RedSeed());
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
