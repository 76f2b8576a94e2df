/*
 * Opens assets through SDL at the prefix joined directly to the path, so a folder prefix needs its
 * own trailing slash. Read returns the whole file or nothing.
 */
#include "platform/sdl/AssetRWops.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

namespace {
// No asset is near this; a larger file is a mistake, not art.
constexpr Sint64 kMaxAssetBytes = 64 << 20;
}  // namespace

AssetRWops::AssetRWops(std::string prefix) : prefix_(std::move(prefix)) {}

std::optional<std::string> AssetRWops::Read(std::string_view path) const {
  const std::string file = prefix_ + std::string(path);
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return std::nullopt;
  const Sint64 size = SDL_RWsize(in);
  // SDL_RWsize is negative when the size is unknown; checking it first keeps a bad size from being
  // allocated.
  bool whole = size >= 0 && size <= kMaxAssetBytes;
  std::string bytes(whole ? static_cast<size_t>(size) : 0, '\0');
  const size_t wanted = bytes.size();
  // An empty file skips the read and comes back as an empty string, not nullopt.
  if (whole && wanted > 0) whole = SDL_RWread(in, &bytes[0], 1, wanted) == wanted;
  SDL_RWclose(in);
  if (!whole) {
    Log("Assets: " + file + " cannot be read whole");
    return std::nullopt;
  }
  return bytes;
}

bool AssetRWops::Exists(std::string_view path) const {
  SDL_RWops* in = SDL_RWFromFile((prefix_ + std::string(path)).c_str(), "rb");
  if (!in) return false;
  SDL_RWclose(in);
  return true;
}

std::string AssetRWops::Describe() const {
  return prefix_.empty() ? "the package's assets" : prefix_;
}

}  // namespace platform
