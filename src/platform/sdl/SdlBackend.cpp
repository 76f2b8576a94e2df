#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SpritePixels.h"
#include "platform/Texts.h"
#include "platform/sdl/LeakReport.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpritePixelReader.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureStretches.h"
#include "platform/sdl/WindowFrame.h"

namespace platform {

namespace {
// The game is drawn at this shape; the rest of the window is black bars.
constexpr float kTallestAspect = 9.0f / 21.0f;
constexpr float kWidestAspect = 3.0f / 4.0f;
// The loop runs no faster than the display shows frames: at this rate when the
// display does not say. Vsync alone does not hold it: virtual displays and the
// software renderer claim it and do not wait.
constexpr int kUnknownRefreshRate = 60;
// Less than this early is not worth a sleep, whose granularity is a millisecond.
constexpr double kSmallestPause = 0.001;

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// The game reads no typed text, yet on X11 SDL opens an input method that
// parses the locale's whole compose table (about 8 ms of every start). While
// SDL starts that table is an empty file; afterwards the setting is as found,
// so programs the game starts (a browser) keep their compose keys.
class NoComposeTable {
 public:
  NoComposeTable() {
    if (const char* value = std::getenv(kSetting)) saved_ = value;
    setenv(kSetting, "/dev/null", 1);
  }
  ~NoComposeTable() {
    if (saved_) {
      setenv(kSetting, saved_->c_str(), 1);
    } else {
      unsetenv(kSetting);
    }
  }
  NoComposeTable(const NoComposeTable&) = delete;
  NoComposeTable& operator=(const NoComposeTable&) = delete;

 private:
  static constexpr const char* kSetting = "XCOMPOSEFILE";
  std::optional<std::string> saved_;
};

// On a desktop without a GPU device node, OpenGL can only be Mesa's software
// rasteriser: it maps LLVM and compiles shaders before the first frame (about
// 50 ms of a start here) and draws a frame for several times the CPU of SDL's
// own software renderer, which draws the same picture. SDL_RENDER_DRIVER in
// the environment still decides. Phones always have their GPU.
bool OnlySoftwareGl() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& node : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (node.path().filename().string().starts_with("renderD")) return false;
  }
  // The vendor driver that needs no render node.
  return !std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return false;
#endif
}

// The system's languages, best first, for the game's choice of texts.
void ReadPreferredLocales() {
  std::vector<std::string> found;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
      std::string code = locale->language;
      if (locale->country) code += std::string("-") + locale->country;
      found.push_back(std::move(code));
    }
    SDL_free(locales);
  }
  SetPreferredLocales(std::move(found));
}

int StartSdl() {
  NoComposeTable noCompose;
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

// A portrait screen from today's tallest phones to a tablet is filled edge to
// edge (the scene shows more around its middle); a screen of any other shape
// gets bars beside the nearest of those shapes.
Viewport Letterbox(int outputWidth, int outputHeight) {
  float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
  float width = std::min(w, std::floor(h * kWidestAspect));
  float height = std::min(h, std::floor(w / kTallestAspect));
  return {std::floor((w - width) / 2), std::floor((h - height) / 2), width, height};
}
}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Start and end
// ---------------------------------------------------------------------------

struct SdlBackend::Impl {
  SdlBackendOptions options;
  bool sdlStarted = false, ttfStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Seconds per frame at the display's refresh rate.
  double pacedFrameTime = 1.0 / kUnknownRefreshRate;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<TextureStretches> stretches;
  std::unique_ptr<SpriteCache> sprites;
  std::unique_ptr<TextCache> texts;
  SdlInput input;
  std::vector<InputEvent> pending;
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  Viewport viewport;
  Uint64 lastFrame = 0;
  // Seconds the last frame waited for its turn before it began.
  double paused = 0;
  bool quit = false;
  std::filesystem::path screenshotFile;
  bool screenshotWritten = false;
  // This frame's draw calls, recorded once, drawn only if they differ from
  // what the window shows (its signature): a still screen costs almost nothing.
  std::unique_ptr<WindowFrame> frame;
  uint64_t shownSignature = 0;
  bool mustRedraw = true;
  int framesDrawn = 0;

  bool Start();
  bool CreateRenderer();
  void UpdateSizes();
  void Pump();
  void HandleWindowEvent(const SDL_Event& event);
  void DropTextures();
  double MeasureFrame();
  void WriteScreenshot();
  // Records the frame; true when some art in it is still being made.
  bool RecordMissesArt();
  // Records the frame, its art made first.
  void RecordWhole();
  ~Impl();
};

bool SdlBackend::Impl::Start() {
#if defined(__ANDROID__)
  UseSdlServices();
#endif
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A software renderer presents through the window's own pixels; left to
  // itself SDL would load a GL driver (over 60 MiB mapped) only to copy them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (StartSdl() != 0) {
    Log(SdlError("SDL_Init"));
    return false;
  }
  sdlStarted = true;
  ReadPreferredLocales();
  if (TTF_Init() != 0) {
    Log(std::string("TTF_Init: ") + TTF_GetError());
  } else {
    ttfStarted = true;
  }
  IMG_Init(IMG_INIT_PNG);
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.windowWidth, options.windowHeight,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log(SdlError("SDL_CreateWindow"));
    return false;
  }
  if (!CreateRenderer()) return false;
  stretches = std::make_unique<TextureStretches>(renderer);
  sprites = std::make_unique<SpriteCache>(renderer, options.rasterFolder);
  sprites->RasteriseAside(options.rasteriseAside);
  texts = std::make_unique<TextCache>(renderer, stretches.get());
  frame = std::make_unique<WindowFrame>(*sprites, *texts);
  UpdateSizes();
  return true;
}

bool SdlBackend::Impl::CreateRenderer() {
  if (OnlySoftwareGl()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  Uint32 flags =
      SDL_RENDERER_ACCELERATED | (options.fixedFrameTime ? 0 : SDL_RENDERER_PRESENTVSYNC);
  renderer = SDL_CreateRenderer(window, -1, flags);
  // Under Xvfb or without a GPU driver the software renderer still draws everything.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log(SdlError("SDL_CreateRenderer"));
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return true;
}

SdlBackend::Impl::~Impl() {
  // Pinned once the sound device has opened, so its libraries are pinned too.
  if (audio) audio->WaitUntilOpened();
  KeepLibrariesForTheLeakReport();
  audio.reset();
  frame.reset();
  texts.reset();
  stretches.reset();
  sprites.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (ttfStarted) TTF_Quit();
  IMG_Quit();
  if (sdlStarted) SDL_Quit();
}

SdlBackend::SdlBackend(SdlBackendOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  bool started = impl_->Start();
  // The sound device opens while the first frames are drawn.
  impl_->audio = std::make_unique<SdlAudio>(started && impl_->options.audio);
  if (!started) impl_->quit = true;
  if (started) SpritePixels::SetReader(ReadSpritePixel, PrepareSpritePixels);
}

SdlBackend::~SdlBackend() { SpritePixels::SetReader(nullptr); }

bool SdlBackend::ok() const { return impl_->renderer != nullptr; }

// ---------------------------------------------------------------------------
// [SECTION] Events and frame time
// ---------------------------------------------------------------------------

void SdlBackend::Impl::UpdateSizes() {
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) {
    outputWidth = windowWidth;
    outputHeight = windowHeight;
  }
  input.SetSizes(windowWidth, windowHeight, outputWidth, outputHeight);
  viewport = Letterbox(outputWidth, outputHeight);
  // A window moved to another display may show frames at another rate.
  SDL_DisplayMode mode{};
  const bool known = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0;
  pacedFrameTime = 1.0 / (known ? mode.refresh_rate : kUnknownRefreshRate);
}

// Every texture the window holds, freed: the next frame makes them again
// and is drawn whole.
void SdlBackend::Impl::DropTextures() {
  stretches->Clear();
  sprites->DropTextures();
  texts->DropTextures();
  mustRedraw = true;
}

void SdlBackend::Impl::HandleWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        UpdateSizes();
      // Shown, exposed, resized: the window's pixels may be gone.
      mustRedraw = true;
      break;
    case SDL_APP_LOWMEMORY:
      // The system is short of memory: what can be made again goes.
      Log("Window: low memory, dropping the sprite and text textures");
      DropTextures();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The GPU lost the textures' pixels (a phone's app in the background).
      Log("Window: the renderer was reset, rebuilding every texture");
      DropTextures();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (Engine::Exists()) Engine::Get().SetApplicationPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (Engine::Exists()) Engine::Get().SetApplicationPaused(false);
      break;
    default:
      break;
  }
}

void SdlBackend::Impl::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!input.Translate(event, pending)) HandleWindowEvent(event);
  }
}

double SdlBackend::Impl::MeasureFrame() {
  paused = 0;
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 now = SDL_GetPerformanceCounter();
  if (lastFrame == 0) {
    lastFrame = now;
    return options.frameTime;
  }
  // A run at a fixed frame time goes as fast as it can, except while art is
  // made aside: then its frames are as far apart as a real run's, so the art
  // shows after as many frames as it would on the display.
  const bool paced = !options.fixedFrameTime || sprites->Busy();
  const double period = options.fixedFrameTime ? options.frameTime : pacedFrameTime;
  // A vsync that holds leaves nothing to wait for here.
  const double early = period - static_cast<double>(now - lastFrame) / ticksPerSecond;
  if (paced && early > kSmallestPause) {
    SDL_Delay(static_cast<Uint32>(early * 1000));
    const Uint64 woken = SDL_GetPerformanceCounter();
    paused = static_cast<double>(woken - now) / ticksPerSecond;
    now = woken;
  }
  const double elapsed = static_cast<double>(now - lastFrame) / ticksPerSecond;
  lastFrame = now;
  return options.fixedFrameTime ? options.frameTime : elapsed;
}

double SdlBackend::BeginFrame() {
  if (!ok()) return impl_->options.frameTime;
  double frameTime = impl_->MeasureFrame();
  // One budget for the art of the whole frame: a panel got ready by the game, then the drawing.
  impl_->sprites->StartFrame();
  impl_->Pump();
  impl_->audio->Update();
  return frameTime;
}

void SdlBackend::TakeInput(std::vector<InputEvent>& into) {
  into.insert(into.end(), impl_->pending.begin(), impl_->pending.end());
  impl_->pending.clear();
}

bool SdlBackend::quitRequested() const { return impl_->quit; }
void SdlBackend::RequestQuit() { impl_->quit = true; }

// ---------------------------------------------------------------------------
// [SECTION] Drawing
// ---------------------------------------------------------------------------

bool SdlBackend::Impl::RecordMissesArt() {
  sprites->TakeMissing();
  frame->Record(outputHeight, Engine::Get().contentViewport(), viewport);
  return sprites->TakeMissing();
}

void SdlBackend::Impl::RecordWhole() {
  // Each round makes the art the last one found missing (a sprite's own size, then the size drawn).
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    sprites->StartFrame();
    frame->Record(outputHeight, Engine::Get().contentViewport(), viewport);
    if (!sprites->TakeMissing()) return;
    sprites->FinishAll();
  }
}

void SdlBackend::Render(Engine&) {
  Impl& d = *impl_;
  if (!d.renderer) return;
  // A screenshot waits for its art, so it is the same picture however fast the art is made.
  if (!d.screenshotFile.empty()) {
    d.RecordWhole();
  } else if (d.RecordMissesArt()) {
    // Art still being made: the last picture stays a frame longer rather than show half of it.
    d.mustRedraw = true;
    d.texts->DropDead();
    return;
  }
  const uint64_t signature = d.frame->calls().signature();
  if (signature == d.shownSignature && !d.mustRedraw && d.screenshotFile.empty()) {
    d.texts->DropDead();
    return;
  }
  d.shownSignature = signature;
  d.mustRedraw = false;
  ++d.framesDrawn;
  d.frame->PlayOnto(d.renderer, d.outputHeight, d.viewport, d.stretches.get());
  d.stretches->EndFrame();

  // Read before presenting: afterwards the back buffer's content is undefined.
  if (!d.screenshotFile.empty()) d.WriteScreenshot();
  SDL_RenderPresent(d.renderer);
  d.texts->DropDead();
}

void SdlBackend::PrepareFirstFrame(Color splash) {
  Impl& d = *impl_;
  if (!d.renderer) return;
  auto channel = [](float value) {
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255);
  };
  SDL_SetRenderDrawColor(d.renderer, channel(splash.r), channel(splash.g), channel(splash.b), 255);
  SDL_RenderClear(d.renderer);
  SDL_RenderPresent(d.renderer);
  d.RecordWhole();
  d.mustRedraw = true;
}

void SdlBackend::Prepare(const GameObject& root) {
  Impl& d = *impl_;
  if (!d.renderer) return;
  // Asked for now: made aside while the next frames run (or now, when nothing is made
  // aside), so the first frame that shows it finds its art made. The frame's budget
  // for textures is the frame's own, not spent twice.
  d.frame->Prepare(root, d.outputHeight, d.viewport);
  d.sprites->TakeMissing();
}

void SdlBackend::Impl::WriteScreenshot() {
  std::filesystem::path file = std::exchange(screenshotFile, {});
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
  screenshotWritten = surface &&
                      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                           surface->pixels, surface->pitch) == 0 &&
                      IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!screenshotWritten) Log("Screenshot: cannot write " + file.string() + ": " + SDL_GetError());
  if (surface) SDL_FreeSurface(surface);
}

void SdlBackend::RequestScreenshot(std::filesystem::path file) {
  impl_->screenshotFile = std::move(file);
  impl_->screenshotWritten = false;
}

bool SdlBackend::screenshotWritten() const { return impl_->screenshotWritten; }

// ---------------------------------------------------------------------------
// [SECTION] Sizes, sound, counters
// ---------------------------------------------------------------------------

AudioDevice& SdlBackend::audio() { return *impl_->audio; }
int SdlBackend::screenWidth() const { return impl_->outputWidth; }
int SdlBackend::screenHeight() const { return impl_->outputHeight; }
Viewport SdlBackend::viewport() const { return impl_->viewport; }
int SdlBackend::spriteRasterCount() const {
  return impl_->sprites ? impl_->sprites->rasterCount() : 0;
}
int SdlBackend::framesDrawn() const { return impl_->framesDrawn; }
double SdlBackend::lastPause() const { return impl_->paused; }
bool SdlBackend::spritesBeingMade() const { return impl_->sprites && impl_->sprites->Busy(); }

int SdlBackend::textRasterCount() const { return impl_->texts ? impl_->texts->rasterCount() : 0; }

}  // namespace platform
