// One frame's drawing of the heavy level (11 x 70 balls, most of the field
// above the screen) as the window draws it: the draw calls recorded from the
// scene (what every frame pays, the still-screen check included), and those
// calls played onto SDL's software renderer in memory (what a drawn frame
// adds before presenting).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/CanvasRenderer.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WorldRenderer.h"
#include "scenes/GameScene.h"
#include "sim/ScratchFolder.h"
#include "sim/SimField.h"
#include "vocabulary/FieldStats.h"

namespace {

using namespace platform;

constexpr const char* kLevelFile = POPSLING_BENCH_LEVELS "/heavy-11x70.txt";
constexpr int kWidth = 450, kHeight = 800;
constexpr uint32_t kSeed = 1;
// Past the opening scroll and the first frames of the catapult's ball.
constexpr int kFramesBeforeTiming = 120;
constexpr int kFrameBudget = 2000;

std::string LevelText() {
  std::ifstream in(kLevelFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The heavy level in the headless engine, its start picture closed, with a
// software renderer drawing into a surface of the window's size.
class HeavyScreen {
 public:
  HeavyScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    sprites_ = std::make_unique<SpriteCache>(renderer_);
    texts_ = std::make_unique<TextCache>(renderer_);
    world_ = std::make_unique<WorldRenderer>(*sprites_, *texts_);

    static const std::string text = LevelText();
    ServeLevelText(1, text);
    Random::Seed(kSeed);
    FieldStats::Reset();
    engine_.RegisterScene("game", 2, BuildGameScene);
    engine_.LoadSceneNow("game");
    for (int i = 0; i < kFrameBudget && !field_.PictureShown(); ++i) engine_.Step();
    field_.ClosePicture();
    engine_.RunFrames(kFramesBeforeTiming);
  }
  ~HeavyScreen() {
    world_.reset();
    sprites_.reset();
    texts_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
    SDL_Quit();
  }

  void Record() {
    frame_.Clear();
    RenderTarget world(frame_, kHeight, engine_.contentViewport());
    world.ClipTo(world.viewport());
    if (Camera* camera = Camera::main()) world_->Draw(world, *camera);
    RenderTarget screen(frame_, kHeight, Viewport{0, 0, kWidth, kHeight});
    CanvasRenderer(*sprites_, *texts_).Draw(screen);
  }

  void Play() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    RenderTarget window(renderer_, kHeight, Viewport{0, 0, kWidth, kHeight});
    frame_.PlayOnto(window);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }

  const DrawList& frame() const { return frame_; }
  size_t objectCount() const { return engine_.objects().size(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<WorldRenderer> world_;
  DrawList frame_;
  ScratchFolder scratch_;
  HeadlessBackend backend_;
  Engine engine_{backend_};
  SimField field_{engine_};
};

void Report(benchmark::State& state, const HeavyScreen& screen) {
  state.counters["draw_calls"] = static_cast<double>(screen.frame().size());
  state.counters["objects"] = static_cast<double>(screen.objectCount());
}

// What every frame pays, drawn or not: the scene walked into draw calls and their signature.
void HeavyLevelDrawListRecorded(benchmark::State& state) {
  HeavyScreen screen;
  screen.Record();  // rasterises the sprites once, outside the timing
  for (auto _ : state) {
    screen.Record();
    benchmark::DoNotOptimize(screen.frame().signature());
  }
  Report(state, screen);
}
BENCHMARK(HeavyLevelDrawListRecorded)->Unit(benchmark::kMicrosecond);

// A drawn frame without the present: recorded, then rasterised by SDL's software renderer.
void HeavyLevelDrawnFrame(benchmark::State& state) {
  HeavyScreen screen;
  screen.Record();
  screen.Play();
  for (auto _ : state) {
    screen.Record();
    screen.Play();
  }
  Report(state, screen);
}
BENCHMARK(HeavyLevelDrawnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
