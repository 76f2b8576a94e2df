#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/UserFolders.h"
#include "platform/sdl/AppDataFolder.h"

// The game's names for its files, which the engine is told rather than
// knowing: POPSLING_ASSETS points at another assets folder, an assets folder
// holds "Levels", the build's own assets folder is the last resort, the store
// lives at popsling/progress.db in the data folder, and an input tape begins
// with "popsling-tape 1".
namespace game_folders {

inline constexpr std::string_view kTapeHeader = "popsling-tape 1";
// The game's version, as the Android package names it too (android/app/build.gradle).
inline constexpr std::string_view kGameVersion = "1.0";

inline void UseForAssets() {
  platform::Resources::SetAssetsSearch("POPSLING_ASSETS", "Levels", POPSLING_SOURCE_ASSETS);
}

inline constexpr const char* kApp = "popsling";
inline constexpr const char* kStoreFile = "progress.db";

// The store in the user's data folder when XDG_DATA_HOME names one or a
// store is already there (a desktop player keeps it), else in SDL's folder
// for the app's files (a phone's internal storage).
inline std::filesystem::path DefaultStore() {
  const std::filesystem::path desktop =
      platform::Prefs::DefaultPath(std::filesystem::path(kApp) / kStoreFile);
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  std::error_code ec;
  if ((dataHome && std::filesystem::path(dataHome).is_absolute()) ||
      std::filesystem::exists(desktop, ec)) {
    return desktop;
  }
  const std::filesystem::path appFolder = platform::AppDataFolder(kApp);
  return appFolder.empty() ? desktop : appFolder / kStoreFile;
}

// Rasterised sprites kept between starts: the user's cache folder, else
// beside the store in the app's own folder.
inline std::filesystem::path RasterFolder() {
  const std::filesystem::path sprites = "sprite-cache";
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  if (cacheHome && std::filesystem::path(cacheHome).is_absolute()) {
    return std::filesystem::path(cacheHome) / kApp / sprites;
  }
  if (std::filesystem::path home = platform::HomeFolder(); !home.empty()) {
    return home / ".cache" / kApp / sprites;
  }
  const std::filesystem::path appFolder = platform::AppDataFolder(kApp);
  return appFolder.empty() ? appFolder : appFolder / sprites;
}

}  // namespace game_folders
