#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Prefs.h"
#include "platform/Resources.h"

// The game's names for its files, which the engine is told rather than
// knowing: POPSLING_ASSETS points at another assets folder, an assets folder
// holds "Levels", the build's own assets folder is the last resort, the store
// lives at popsling/progress.db in the data folder, and an input tape begins
// with "popsling-tape 1".
namespace game_folders {

inline constexpr std::string_view kTapeHeader = "popsling-tape 1";

inline void UseForAssets() {
  platform::Resources::SetAssetsSearch("POPSLING_ASSETS", "Levels", POPSLING_SOURCE_ASSETS);
}

inline std::filesystem::path DefaultStore() {
  return platform::Prefs::DefaultPath(std::filesystem::path("popsling") / "progress.db");
}

}  // namespace game_folders
