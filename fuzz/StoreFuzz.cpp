// Any bytes as the player's store file: read, set aside when damaged, or
// shown; every value readable and a save possible afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("popsling-store-fuzz-" + std::to_string(getpid()));
  return folder;
}

}  // namespace

// With POPSLING_STORE_SEED set, a real store is written there first, so the
// fuzzer starts from the bytes the game writes rather than from nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* seed = std::getenv("POPSLING_STORE_SEED");
  if (!seed) return 0;
  platform::SetLogSink([](std::string_view) {});
  platform::Prefs::Open(seed);
  platform::Prefs::SetInt("Gems", 77);
  platform::Prefs::SetInt("Level.001.StarsCount", 3);
  platform::Prefs::SetFloat("RestLifeTimer", 120.5f);
  platform::Prefs::SetString("DateOfExit", "03/13/2026 22:00:00");
  platform::Prefs::Save();
  platform::Prefs::Close();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetLogSink([](std::string_view) {});
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  const std::filesystem::path file = Folder() / "progress.db";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  platform::Prefs::Open(file);
  platform::Prefs::GetInt("Gems");
  platform::Prefs::GetFloat("RestLifeTimer");
  platform::Prefs::GetString("DateOfExit");
  platform::Prefs::SetInt("Gems", 1);
  platform::Prefs::Save();
  platform::Prefs::Close();
  return 0;
}
