// The headless simulator: plays one level file with a seed and a list of
// shots, or lets the built-in bot aim, and prints the outcome as one JSON
// object.
//   popsling-sim --level-file PATH [--seed N] [--shots LIST | --bot] [--max-frames N] [--timing]
// A shot is "x,y" (a world point) or "cell:R,C" (a lattice cell's centre);
// LIST is one argument with the shots separated by blanks. --timing adds
// "frame_us" (p50, p99, max of the frame steps) and "load_us" (the level build).
// Exit 0 after a run, 2 with one line on stderr for bad flags, a malformed
// shot list or a level file that cannot be read, 1 when the run could not
// get a scratch folder.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameFolders.h"
#include "sim/LevelFile.h"
#include "sim/ShotList.h"
#include "sim/SimOptions.h"
#include "sim/SimRun.h"

namespace {

constexpr const char* kUsage =
    "usage: popsling-sim --level-file PATH [--seed N] [--shots LIST | --bot] [--max-frames N] "
    "[--timing]";
constexpr int kNoScratch = 1;
constexpr int kBadInput = 2;

int Refuse(const std::string& reason, int status = kBadInput) {
  std::fprintf(stderr, "popsling-sim: %s\n", reason.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  game_folders::UseForAssets();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<SimOptions> options = SimOptions::Parse(args, error);
  if (!options) return Refuse(error + " (" + kUsage + ")");
  std::optional<std::vector<Shot>> shots = ShotList::Parse(options->shots, error);
  if (!shots) return Refuse(error);
  std::optional<LevelFile> level = LevelFile::Load(options->levelFile, error);
  if (!level) return Refuse(error);

  SimRun::Input input{std::move(*level), options->seed,      std::move(*shots),
                      options->bot,      options->maxFrames, options->timing};
  const std::optional<SimReport> report = SimRun::Play(input);
  if (!report) return Refuse("cannot make a scratch folder for the run", kNoScratch);
  std::printf("%s\n", report->ToJson().c_str());
  return 0;
}
