/*
 * Asks SDL for the folder and copies its string into a path before freeing it.
 */
#include "platform/sdl/AppDataFolder.h"

#include <SDL.h>

namespace platform {

std::filesystem::path AppDataFolder(const std::string& app) {
  char* folder = SDL_GetPrefPath("", app.c_str());
  if (!folder) return {};
  std::filesystem::path found = folder;
  SDL_free(folder);
  return found;
}

}  // namespace platform
