// The game in a window. Developer flags:
//   --level N        open level N at once
//   --seed S         seed the random generator (repeatable runs)
//   --save PATH      keep progress in this file instead of the user's data folder
//   --dev            development build: the debug keys work
//   --assets DIR     read assets from DIR
//   --size WxH       window size in pixels (default 450x800)
//   --screenshot PNG --frames N   draw N frames at a fixed 1/60 s, write the last one, exit
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kDefaultScreenshotFrames = 30;

struct Options {
  int level = 0;
  std::optional<uint32_t> seed;
  std::string savePath;
  bool dev = false;
  std::string assets;
  int width = 450, height = 800;
  std::string screenshot;
  int frames = kDefaultScreenshotFrames;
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

void PrintUsage() {
  std::fprintf(stderr,
               "usage: popsling [--level N] [--seed S] [--save PATH] [--dev] [--assets DIR]\n"
               "                [--size WxH] [--screenshot OUT.png [--frames N]]\n");
}

// Reads one flag at argv[i] (and its value); false on anything it does not know.
bool ParseFlag(int argc, char** argv, int& i, Options& o) {
  std::string_view flag = argv[i];
  if (flag == "--dev") {
    o.dev = true;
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
  if (flag == "--save")
    o.savePath = value;
  else if (flag == "--assets")
    o.assets = value;
  else if (flag == "--screenshot")
    o.screenshot = value;
  else
    return false;
  return true;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (!ParseFlag(argc, argv, i, o)) {
      std::fprintf(stderr, "popsling: bad or unknown flag \"%s\"\n", argv[i]);
      return std::nullopt;
    }
  }
  return o;
}

int TakeScreenshot(platform::Engine& engine, platform::SdlBackend& backend, const Options& o) {
  engine.RunFrames(o.frames - 1);
  backend.RequestScreenshot(o.screenshot);
  engine.Step();
  return backend.screenshotWritten() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Run(const Options& o) {
  if (!o.assets.empty()) platform::Resources::SetAssetsRoot(o.assets);
  platform::Prefs::Open(o.savePath.empty() ? platform::Prefs::DefaultPath()
                                           : std::filesystem::path(o.savePath));
  platform::Random::Seed(o.seed ? *o.seed : std::random_device{}());

  const bool screenshot = !o.screenshot.empty();
  platform::SdlBackendOptions window;
  window.windowWidth = o.width;
  window.windowHeight = o.height;
  window.fixedFrameTime = screenshot;
  window.audio = !screenshot;
  platform::SdlBackend backend(window);
  if (!backend.ok()) return EXIT_FAILURE;

  platform::Engine engine(backend);
  engine.SetDevelopmentBuild(o.dev);
  RegisterScenes(engine);
  engine.LoadSceneNow(StartSceneFor(o.level));

  int status = EXIT_SUCCESS;
  if (screenshot) {
    status = TakeScreenshot(engine, backend, o);
  } else {
    while (!backend.quitRequested()) engine.Step();
  }
  platform::Prefs::Save();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    PrintUsage();
    return 2;
  }
  return Run(*options);
}
