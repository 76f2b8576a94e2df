#pragma once

#include <filesystem>

#include "platform/Prefs.h"
#include "platform/Resources.h"

// The game's folder names, which the engine is told rather than knowing:
// POPSLING_ASSETS points at another assets folder, an assets folder holds
// "Levels", and the store lives at popsling/progress.db in the data folder.
namespace game_folders {

inline void UseForAssets() { platform::Resources::SetAssetsSearch("POPSLING_ASSETS", "Levels"); }

inline std::filesystem::path DefaultStore() {
  return platform::Prefs::DefaultPath(std::filesystem::path("popsling") / "progress.db");
}

}  // namespace game_folders
