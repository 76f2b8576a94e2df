// One frame's drawing of the heavy level (11 x 70 balls, most of the field
// above the screen) as the window draws it: the draw calls recorded from the
// scene (what every frame pays, the still-screen check included), and those
// calls played onto SDL's software renderer in memory (what a drawn frame
// adds before presenting).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchLevel.h"
#include "platform/Engine.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureStretches.h"
#include "platform/sdl/WindowFrame.h"

namespace {

using namespace platform;

constexpr const char* kLevelFile = POPSLING_BENCH_LEVELS "/heavy-11x70.txt";
constexpr int kWidth = 450, kHeight = 800;
constexpr uint32_t kSeed = 1;
// Past the opening scroll and the first frames of the catapult's ball.
constexpr int kFramesBeforeTiming = 120;
constexpr Viewport kScreen{0, 0, kWidth, kHeight};

// The heavy level in the headless engine, its start picture closed, with a
// software renderer drawing into a surface of the window's size, as the
// window draws: the same caches and kept stretches.
class HeavyScreen {
 public:
  HeavyScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    stretches_ = std::make_unique<TextureStretches>(renderer_, surface_);
    sprites_ = std::make_unique<SpriteCache>(renderer_);
    texts_ = std::make_unique<TextCache>(renderer_, stretches_.get());
    frame_ = std::make_unique<WindowFrame>(*sprites_, *texts_);

    level_.StepUntil([&] { return level_.field().PictureShown(); });
    level_.field().ClosePicture();
    level_.engine().RunFrames(kFramesBeforeTiming);
  }
  ~HeavyScreen() {
    frame_.reset();
    texts_.reset();
    stretches_.reset();
    sprites_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
    SDL_Quit();
  }

  void Record() { frame_->Record(kHeight, level_.engine().contentViewport(), kScreen); }

  void Play() {
    frame_->PlayOnto(renderer_, kHeight, kScreen, stretches_.get());
    stretches_->EndFrame();
  }

  const DrawList& frame() const { return frame_->calls(); }
  size_t objectCount() { return level_.engine().objects().size(); }

 private:
  bench::BenchLevel level_{kLevelFile, kSeed};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureStretches> stretches_;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<WindowFrame> frame_;
};

void Report(benchmark::State& state, HeavyScreen& screen) {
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
