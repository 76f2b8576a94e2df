// The game in a window: the whole run behind the program's entry. Developer flags:
//   --level N        open level N at once
//   --seed S         seed the random generator (repeatable runs)
//   --save PATH      keep progress in this file instead of the user's data folder
//   --dev            development build: the debug keys work, the debug log lines are written
//                    (POPSLING_DEBUG_LOG=1 in the environment writes them too)
//   --assets PATH    read assets from PATH, a folder or a .zip archive of one
//   --size WxH       window size in pixels (default 450x800)
//   --screenshot PNG --frames N   draw N frames at a fixed 1/60 s, write the last one, exit
//   --ads SETTINGS   the simulated ad networks, e.g. "engine.load=fail,admob.video=skipped"
//                    (after the file ads.conf beside the store; see src/ads/AdSimulation.h)
//   --offline        the device reports no internet reachability
//   --ad-preview AD  a moment after start, ask the mediator for AD: rewarded,
//                    interstitial, or banner:N (a banner place 0-11), to look at it
//   --scene NAME     start in "menu", "map" or "game"
//   --record FILE    write every frame's length and input to FILE as the game goes
//   --replay FILE    play FILE's frames and input back (same store and seed: the same game)
//   --dump-ui FILE   when the game ends, write the active UI elements to FILE, a JSON object a line
//   --frame-times FILE  list every frame step's time in FILE; at the end print the worst, the
//                    99th percentile and the median of drawn and of still frames
#include "popsling/PopslingMain.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "GameFolders.h"
#include "ads/AdSimulation.h"
#include "ads/AdsManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/InputTape.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/UiDump.h"
#include "platform/sdl/AssetRWops.h"
#include "platform/sdl/SdlBackend.h"
#include "popsling/WindowFrameTimes.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"

namespace {

// Set: at the first drawn frame print the wall clock (microseconds since 1970)
// and the CPU time the process has used (microseconds, every thread), then exit.
constexpr const char* kFirstFrameStamp = "POPSLING_FIRST_FRAME_STAMP";

constexpr int kDefaultScreenshotFrames = 30;
// The sky of the menu's art, shown while the first picture is made.
constexpr platform::Color kSplashColor{0.55f, 0.80f, 0.97f, 1};
constexpr const char* kDebugLogSetting = "POPSLING_DEBUG_LOG";

struct Options {
  int level = 0;
  std::optional<uint32_t> seed;
  std::string savePath;
  bool dev = false;
  std::string assets;
  int width = 450, height = 800;
  std::string screenshot;
  int frames = kDefaultScreenshotFrames;
  std::optional<std::string> ads;
  bool offline = false;
  std::string adPreview;
  std::string scene;
  std::string record;
  std::string replay;
  std::string dumpUi;
  std::string frameTimes;
};

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
         ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

bool IsAdPreview(std::string_view ad) {
  int place = -1;
  return ad.empty() || ad == "rewarded" || ad == "interstitial" ||
         (ad.starts_with("banner:") && ParseNumber(ad.substr(7), place) && place >= 0 &&
          place <= 11);
}

void PrintUsage() {
  std::fprintf(stderr,
               "usage: popsling [--level N] [--seed S] [--save PATH] [--dev] [--assets PATH]\n"
               "                [--size WxH] [--screenshot OUT.png [--frames N]]\n"
               "                [--ads NETWORK.KEY=VALUE,...] [--offline] [--ad-preview AD]\n"
               "                [--scene NAME] [--record FILE | --replay FILE] [--dump-ui FILE]\n"
               "                [--frame-times FILE]\n");
}

// Reads one flag at argv[i] (and its value); false on anything it does not know.
bool ParseFlag(int argc, char** argv, int& i, Options& o) {
  std::string_view flag = argv[i];
  if (flag == "--dev") {
    o.dev = true;
    return true;
  }
  if (flag == "--offline") {
    o.offline = true;
    return true;
  }
  if (i + 1 >= argc) return false;
  std::string_view value = argv[++i];
  if (flag == "--level") return ParseNumber(value, o.level) && o.level > 0;
  if (flag == "--seed") {
    uint32_t seed = 0;
    if (!ParseNumber(value, seed)) return false;
    o.seed = seed;
    return true;
  }
  if (flag == "--frames") return ParseNumber(value, o.frames) && o.frames > 0;
  if (flag == "--size") return ParseSize(value, o.width, o.height);
  if (flag == "--ad-preview") {
    o.adPreview = value;
    return IsAdPreview(value);
  }
  if (flag == "--save")
    o.savePath = value;
  else if (flag == "--assets")
    o.assets = value;
  else if (flag == "--screenshot")
    o.screenshot = value;
  else if (flag == "--ads")
    o.ads = value;
  else if (flag == "--scene")
    o.scene = value;
  else if (flag == "--record")
    o.record = value;
  else if (flag == "--replay")
    o.replay = value;
  else if (flag == "--dump-ui")
    o.dumpUi = value;
  else if (flag == "--frame-times")
    o.frameTimes = value;
  else
    return false;
  return true;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const int flag = i;
    if (ParseFlag(argc, argv, i, o)) continue;
    // A known flag that took its value, and the value was wrong.
    if (i != flag) {
      std::fprintf(stderr, "popsling: bad value \"%s\" for %s\n", argv[i], argv[flag]);
    } else {
      std::fprintf(stderr, "popsling: bad or unknown flag \"%s\"\n", argv[i]);
    }
    return std::nullopt;
  }
  if (!o.record.empty() && !o.replay.empty()) {
    std::fprintf(stderr, "popsling: --record and --replay cannot go together\n");
    return std::nullopt;
  }
  if (!o.scene.empty() && !IsSceneName(o.scene)) {
    std::fprintf(stderr, "popsling: no scene \"%s\" (menu, map or game)\n", o.scene.c_str());
    return std::nullopt;
  }
  return o;
}

// One frame, timed when the frame times are asked for.
void Step(platform::Engine& engine, const platform::SdlBackend& backend,
          std::optional<WindowFrameTimes>& times) {
  if (times) {
    times->Step(engine, backend);
  } else {
    engine.Step();
  }
}

int TakeScreenshot(platform::Engine& engine, platform::SdlBackend& backend, const Options& o,
                   std::optional<WindowFrameTimes>& times) {
  auto quitting = [&] { return backend.quitRequested() || platform::Application::quitRequested(); };
  for (int i = 1; i < o.frames && !quitting(); ++i) Step(engine, backend, times);
  if (quitting()) return EXIT_FAILURE;
  backend.RequestScreenshot(o.screenshot);
  // Untimed: writing the picture is no part of a frame.
  engine.Step();
  return backend.screenshotWritten() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The simulated ad networks: the file beside the store, then --ads. In a
// screenshot run the test ads are drawn only when --ads asks for them, so
// pictures of the game stay free of them.
bool ConfigureAds(const Options& o, const std::filesystem::path& store) {
  AdSimulation::ApplyFile(store.parent_path() / AdSimulation::kFileName);
  if (o.ads) {
    std::string error = AdSimulation::ApplyList(*o.ads);
    if (!error.empty()) {
      std::fprintf(stderr, "popsling: --ads: %s\n", error.c_str());
      return false;
    }
  }
  AdSimulation::offline = o.offline;
  if (o.offline) {
    platform::Application::SetReachabilityOverride(platform::NetworkReachability::NotReachable);
  }
  AdSimulation::drawPanels = o.screenshot.empty() || o.ads.has_value();
  return true;
}

// Lets the networks load, then asks for the ad under preview.
void RequestAdPreview(platform::Engine& engine, std::string_view ad) {
  constexpr int kFramesToLoad = 3;
  engine.RunFrames(kFramesToLoad);
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->admob) return;
  if (ad == "rewarded") {
    ads->ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  } else if (ad == "interstitial") {
    ads->ShowInterstitialOrEngineAd();
  } else {
    int place = 0;
    ParseNumber(ad.substr(7), place);
    ads->admob->bannerType = static_cast<BannerSizeAndPosition>(place);
    ads->admob->RequestBanner();
  }
}

// Set to anything but "" or "0": the debug log lines without the debug keys.
bool DebugLogAsked() {
  const char* setting = std::getenv(kDebugLogSetting);
  return setting && *setting && std::string_view(setting) != "0";
}

// What a tape notes of the machine it was recorded on: a tape presses window pixels, and
// another build may round differently.
std::string MachineWords(int width, int height) {
#if defined(__aarch64__)
  const char* cpu = "arm64";
#elif defined(__x86_64__)
  const char* cpu = "x86-64";
#else
  const char* cpu = "other-cpu";
#endif
#if defined(__ANDROID__)
  const char* system = "android";
#else
  const char* system = "linux";
#endif
  return "window " + std::to_string(width) + "x" + std::to_string(height) + ", target " + cpu +
         "-" + system + ", version " + std::string(game_folders::kGameVersion);
}

std::optional<platform::InputTape> ReadTape(const std::string& file) {
  std::string error;
  std::optional<platform::InputTape> tape =
      platform::InputTape::ReadFile(file, game_folders::kTapeHeader, error);
  // "is a folder, not a file" or "line 3: ...".
  const char* between = error.starts_with("line ") ? ": " : " ";
  if (!tape)
    std::fprintf(stderr, "popsling: the tape \"%s\"%s%s\n", file.c_str(), between, error.c_str());
  return tape;
}

bool WriteTo(const std::string& file, const std::function<void(std::ostream&)>& write) {
  std::ofstream out(file);
  if (out) write(out);
  if (out.flush()) return true;
  std::fprintf(stderr, "popsling: cannot write \"%s\"\n", file.c_str());
  return false;
}

// The cold-start benchmark's figures, taken the moment the first frame is drawn.
void PrintFirstFrameStamp() {
  const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  constexpr long long kMicrosPerSecond = 1000000, kNanosPerMicro = 1000;
  std::printf("%lld %lld\n", static_cast<long long>(wall.count()),
              static_cast<long long>(cpu.tv_sec) * kMicrosPerSecond + cpu.tv_nsec / kNanosPerMicro);
}

// What a run left behind in this process (a phone may start the game again
// in a process still alive) goes back to a fresh start's.
void StartClean() {
  ResetClassWideState();
  platform::Application::ResetQuit();
  platform::Application::SetReachabilityOverride(std::nullopt);
  platform::SetDebugLog(false);
}

int Run(const Options& o) {
  std::optional<platform::InputTape> tape;
  if (!o.replay.empty()) {
    tape = ReadTape(o.replay);
    if (!tape) return 2;
  }
  game_folders::UseForAssets();
#if defined(__ANDROID__)
  // The APK's assets/, through Android's asset manager.
  platform::Resources::SetAssetSource(std::make_shared<platform::AssetRWops>());
#endif
  std::string why;
  if (!o.assets.empty() && !platform::Resources::SetAssetsRoot(o.assets, &why)) {
    std::fprintf(stderr, "popsling: --assets \"%s\" %s\n", o.assets.c_str(), why.c_str());
    return 2;
  }
  const std::filesystem::path store =
      o.savePath.empty() ? game_folders::DefaultStore() : std::filesystem::path(o.savePath);
  if (const std::string unusable = platform::Prefs::UnusablePath(store); !unusable.empty()) {
    std::fprintf(stderr, "popsling: the store \"%s\" %s\n", store.c_str(), unusable.c_str());
    return 2;
  }
  if (!ConfigureAds(o, store)) return 2;
  platform::Prefs::Open(store);
  // A replay runs on the seed it was recorded with, unless told otherwise.
  uint32_t seed = o.seed ? *o.seed : std::random_device{}();
  if (tape && tape->seed && !o.seed) seed = *tape->seed;
  platform::Random::Seed(seed);

  const bool screenshot = !o.screenshot.empty();
  platform::SdlBackendOptions window;
  window.windowWidth = o.width;
  window.windowHeight = o.height;
  window.fixedFrameTime = screenshot;
  window.audio = !screenshot;
  window.rasterFolder = game_folders::RasterFolder();
  platform::SdlBackend backend(window);
  if (!backend.ok()) return EXIT_FAILURE;

  platform::Backend* front = &backend;
  // Made before the recorder, so it outlives the recorder's last flush.
  std::ofstream tapeFile;
  std::optional<platform::RecordingBackend> recorder;
  std::optional<platform::ReplayBackend> replayer;
  const std::string machine = MachineWords(o.width, o.height);
  if (tape && !tape->machine.empty() && tape->machine != machine) {
    std::fprintf(stderr,
                 "popsling: the tape was recorded with %s; this is %s: it may not play the same\n",
                 tape->machine.c_str(), machine.c_str());
  }
  if (tape) front = &replayer.emplace(backend, std::move(*tape));
  if (!o.record.empty()) {
    tapeFile.open(o.record);
    if (!tapeFile) {
      std::fprintf(stderr, "popsling: cannot write the tape \"%s\"\n", o.record.c_str());
      return 2;
    }
    front = &recorder.emplace(backend, std::string(game_folders::kTapeHeader), &tapeFile, seed,
                              machine);
  }

  platform::Engine engine(*front);
  engine.SetDevelopmentBuild(o.dev);
  platform::SetDebugLog(o.dev || DebugLogAsked());
  RegisterScenes(engine);
  engine.LoadSceneNow(StartSceneFor(o.level, o.scene));
  // The first start's art is made while a plain sky shows, not in a frame.
  backend.PrepareFirstFrame(kSplashColor);
  if (!o.adPreview.empty()) RequestAdPreview(engine, o.adPreview);

  std::optional<WindowFrameTimes> times;
  if (!o.frameTimes.empty() && !times.emplace().Open(o.frameTimes)) {
    std::fprintf(stderr, "popsling: cannot write \"%s\"\n", o.frameTimes.c_str());
    return 2;
  }

  int status = EXIT_SUCCESS;
  if (std::getenv(kFirstFrameStamp)) {
    engine.Step();
    PrintFirstFrameStamp();
    return status;
  }
  if (screenshot) {
    status = TakeScreenshot(engine, backend, o, times);
  } else {
    while (!backend.quitRequested() && !platform::Application::quitRequested()) {
      Step(engine, backend, times);
    }
  }
  if (times) {
    times->WriteSummary(std::cout);
    if (!times->FinishList()) {
      std::fprintf(stderr, "popsling: could not write all of \"%s\"\n", o.frameTimes.c_str());
      status = EXIT_FAILURE;
    }
  }
  if (!o.dumpUi.empty() &&
      !WriteTo(o.dumpUi, [&](std::ostream& out) { platform::WriteUiDump(engine, out); })) {
    status = EXIT_FAILURE;
  }
  if (recorder) recorder->Flush();
  if (tapeFile.is_open() && !tapeFile) {
    std::fprintf(stderr, "popsling: cannot write the tape \"%s\"\n", o.record.c_str());
    status = EXIT_FAILURE;
  }
  platform::Prefs::Save();
  return status;
}

}  // namespace

int PopslingMain(int argc, char** argv) {
  StartClean();
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    PrintUsage();
    return 2;
  }
  const int status = Run(*options);
  platform::Prefs::Close();
  return status;
}
