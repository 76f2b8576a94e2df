#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "menus/PreTutorial.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/InitScript.h"
#include "scenes/GameScene.h"

namespace {

using namespace platform;

// One frame of a level at rest: the catapult ball waits, nothing flies. This
// is the frame a player sits in most, so it should cost next to nothing.
void QuietFrameOfALevel(benchmark::State& state) {
  const auto store = std::filesystem::temp_directory_path() /
                     ("popsling-bench-" + std::to_string(::getpid()) + ".db");
  Prefs::Open(store);
  Prefs::SetInt(InitScriptName::InitScript::Keys::OpenLevel, static_cast<int>(state.range(0)));
  Random::Seed(1);
  HeadlessBackend backend;
  Engine engine(backend);
  engine.RegisterScene("game", 2, BuildGameScene);
  engine.LoadSceneNow("game");
  engine.RunFrames(120);
  if (GameObject* panel = engine.Find("PreTutorial")) panel->GetComponent<PreTutorial>()->Stop();
  engine.RunFrames(180);
  for (auto _ : state) engine.Step();
  Prefs::Close();
  std::filesystem::remove(store);
}
BENCHMARK(QuietFrameOfALevel)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
