#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Prefs.h"

namespace {

// The game saves after every change on the main thread, so this must stay
// far below a millisecond.
void SetIntAndSave(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("popsling-prefs-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  platform::Prefs::Open(dir / "progress.db");
  int value = 0;
  for (auto _ : state) {
    platform::Prefs::SetInt("stars", ++value);
    benchmark::DoNotOptimize(platform::Prefs::Save());
  }
  platform::Prefs::Close();
  fs::remove_all(dir);
}
BENCHMARK(SetIntAndSave);

}  // namespace
