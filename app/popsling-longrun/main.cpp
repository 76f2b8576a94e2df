// The long run: the bot plays the given level files in turn, seed after seed,
// in one process, until FRAMES frames have been played, and the process's
// memory must stay flat. It prints the resident memory and the heap in use
// after each tenth of the frames, then the figures at the start (see
// Verdict), middle and end.
// With --window every game is also drawn in one window kept for the whole run
// (SDL, as the game draws it), so the window's textures and texts count too.
//   popsling-longrun --frames N [--window] LEVEL_FILE...
// Exit 0 when flat, 1 when the memory grew or a game could not be played, 2
// for bad flags or a level file that cannot be read.
#include <malloc.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameFolders.h"
#include "WindowedBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "sim/LevelFile.h"
#include "sim/SimRun.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kGrew = 1;
constexpr double kMiB = 1024.0 * 1024.0;
// How much the end may hold beyond the start: allocator slack, never a leak's
// growth over a long run. Resident memory also rises once to the largest game.
constexpr double kResidentSlackMiB = 2.0;
constexpr double kHeapSlackMiB = 1.0;
constexpr int kProgressLines = 10;

struct Options {
  long long frames = 0;
  bool window = false;
  std::vector<LevelFile> levels;
};

struct Sample {
  long long frames = 0;
  int games = 0;
  double residentMiB = 0;
  double heapMiB = 0;
};

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / kMiB;
}

Sample Measure(long long frames, int games) {
  return {frames, games, ResidentMiB(), static_cast<double>(mallinfo2().uordblks) / kMiB};
}

void Print(const char* what, const Sample& s) {
  std::printf("%s: %lld frames, %d games, resident %.1f MiB, heap %.1f MiB\n", what, s.frames,
              s.games, s.residentMiB, s.heapMiB);
}

// The start, middle and end, and whether the end stayed within the slack of
// the start. The start is after the first game, or, when the run went round
// the levels at least twice, after the first round: by then every level has
// filled what it keeps for the session (the window's textures of its sprites).
int Verdict(const std::vector<Sample>& samples, size_t levels) {
  const Sample& start = samples.size() >= 2 * levels ? samples[levels - 1] : samples.front();
  const Sample& end = samples.back();
  const Sample& middle = samples[samples.size() / 2];
  Print("start", start);
  Print("middle", middle);
  Print("end", end);
  const bool flat = end.residentMiB <= start.residentMiB + kResidentSlackMiB &&
                    end.heapMiB <= start.heapMiB + kHeapSlackMiB;
  if (!flat) {
    std::printf("memory grew by %.1f MiB resident, %.1f MiB heap (allowed %.1f and %.1f)\n",
                end.residentMiB - start.residentMiB, end.heapMiB - start.heapMiB, kResidentSlackMiB,
                kHeapSlackMiB);
    return kGrew;
  }
  std::printf("memory stayed flat\n");
  return 0;
}

// Nothing, after one line on stderr, when a flag or a level file is bad.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--window") {
      o.window = true;
      continue;
    }
    if (arg == "--frames" && i + 1 < argc) {
      std::string_view value = argv[++i];
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), o.frames);
      if (error != std::errc{} || end != value.data() + value.size() || o.frames <= 0) {
        std::fprintf(stderr, "popsling-longrun: bad --frames \"%s\"\n", argv[i]);
        return std::nullopt;
      }
      continue;
    }
    std::string error;
    std::optional<LevelFile> level = LevelFile::Load(argv[i], error);
    if (!level) {
      std::fprintf(stderr, "popsling-longrun: %s\n", error.c_str());
      return std::nullopt;
    }
    o.levels.push_back(std::move(*level));
  }
  if (o.frames == 0 || o.levels.empty()) {
    std::fprintf(stderr, "usage: popsling-longrun --frames N [--window] LEVEL_FILE...\n");
    return std::nullopt;
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  game_folders::UseForAssets();
  const std::optional<Options> o = Parse(argc, argv);
  if (!o) return kBadInput;
  std::optional<platform::SdlBackend> window;
  SimRun::Input input;
  input.bot = true;
  SimRun::Front front;
  if (o->window) {
    platform::SdlBackendOptions shown;
    shown.fixedFrameTime = true;
    shown.audio = false;
    if (!window.emplace(shown).ok()) {
      std::fprintf(stderr, "popsling-longrun: no window\n");
      return kGrew;
    }
    front = [&window](platform::HeadlessBackend& run) {
      return std::make_unique<WindowedBackend>(run, *window);
    };
  }

  std::vector<Sample> samples;
  long long frames = 0;
  int games = 0;
  for (uint32_t seed = 1; frames < o->frames; ++seed) {
    for (const LevelFile& level : o->levels) {
      if (frames >= o->frames) break;
      input.level = level;
      input.seed = seed;
      const std::optional<SimReport> report = SimRun::Play(input, front);
      if (!report) {
        std::fprintf(stderr, "popsling-longrun: game %d could not be played\n", games + 1);
        return kGrew;
      }
      frames += report->frames;
      ++games;
      samples.push_back(Measure(frames, games));
      if (frames * kProgressLines / o->frames >
          (frames - report->frames) * kProgressLines / o->frames) {
        Print("so far", samples.back());
      }
    }
  }
  return Verdict(samples, o->levels.size());
}
