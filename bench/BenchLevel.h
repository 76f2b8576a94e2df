#pragma once
// A level file played in-process for a benchmark, its frames timed by the
// wall clock and by the thread's own CPU clock.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/FrameTimes.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScene.h"
#include "sim/ScratchFolder.h"
#include "sim/SimField.h"
#include "vocabulary/FieldStats.h"

namespace bench {

constexpr int kFrameBudget = 2000;
// The seeds tried when a benchmark needs a given colour in the catapult first.
constexpr uint32_t kFirstSeedToTry = 1;
constexpr uint32_t kLastSeedToTry = 64;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline int64_t MicrosOf(std::chrono::steady_clock::duration d) {
  return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

// A level file served from a scratch folder, its scene loaded but not yet started.
class BenchLevel {
 public:
  BenchLevel(const std::string& path, uint32_t seed) {
    ServeLevelText(1, ReadFile(path));
    platform::Random::Seed(seed);
    FieldStats::Reset();
    engine_.RegisterScene("game", 2, BuildGameScene);
    engine_.LoadSceneNow("game");
  }

  platform::Engine& engine() { return engine_; }
  platform::HeadlessBackend& backend() { return backend_; }
  SimField& field() { return field_; }

  // Steps until `done`, each frame timed by the wall clock and by the thread's
  // own CPU clock (which a busy machine's scheduler does not inflate); false if
  // the budget ran out first.
  template <class Done>
  bool StepUntil(Done done, platform::FrameTimes* times = nullptr,
                 platform::FrameTimes* cpuTimes = nullptr) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kFrameBudget; ++i) {
      if (done()) return true;
      const Clock::time_point start = Clock::now();
      const int64_t cpuStart = platform::ThreadCpuMicros();
      engine_.Step();
      if (times) times->Add(MicrosOf(Clock::now() - start));
      if (cpuTimes) cpuTimes->Add(platform::ThreadCpuMicros() - cpuStart);
    }
    return done();
  }

  // Past the opening scroll and the picture panel, up to the first ball ready to shoot.
  void StepToFirstBall() {
    StepUntil([&] { return field_.PictureShown(); });
    field_.ClosePicture();
    StepUntil([&] { return field_.ReadyBall() != nullptr; });
  }

  // Presses and releases at the shot's aim, as a player's finger would.
  void Shoot(const Shot& shot) {
    const platform::Vec2 aim = field_.AimPoint(shot).value_or(platform::Vec2{0, 0});
    backend_.PressAtWorld(aim);
    engine_.Step();
    backend_.ReleaseAtWorld(aim);
  }

 private:
  ScratchFolder scratch_;
  platform::HeadlessBackend backend_;
  platform::Engine engine_{backend_};
  SimField field_{engine_};
};

// The catapult's colours come from the game's one random stream, so which seed
// gives a wanted first ball changes with the game; it is looked up once per
// level and colour.
inline uint32_t SeedWithFirstBall(const std::string& path, const std::string& colour) {
  static std::map<std::pair<std::string, std::string>, uint32_t> found;
  const auto key = std::make_pair(path, colour);
  if (auto it = found.find(key); it != found.end()) return it->second;
  uint32_t seed = kFirstSeedToTry;
  for (uint32_t s = kFirstSeedToTry; s <= kLastSeedToTry; ++s) {
    BenchLevel level(path, s);
    level.StepToFirstBall();
    if (platform::GameObject* ball = level.field().ReadyBall();
        ball && SimField::ColourOf(*ball) == colour) {
      seed = s;
      break;
    }
  }
  found[key] = seed;
  return seed;
}

}  // namespace bench
