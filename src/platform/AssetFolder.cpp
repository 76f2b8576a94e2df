#include "platform/AssetFolder.h"

#include <system_error>

#include "platform/Log.h"
#include "platform/ReadRegularFile.h"

namespace platform {

namespace {
// No asset is near this; a larger file is a mistake, not art.
constexpr size_t kMaxAssetBytes = 64u << 20;
}  // namespace

AssetFolder::AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::string> AssetFolder::Read(std::string_view path) const {
  const std::filesystem::path file = root_ / std::filesystem::path(path);
  std::string why;
  std::optional<std::string> bytes = ReadRegularFile(file, kMaxAssetBytes, why);
  // A missing asset is the caller's to report (it knows what it stands in for).
  std::error_code ec;
  if (!bytes && std::filesystem::exists(file, ec)) Log("Assets: " + file.string() + " " + why);
  return bytes;
}

bool AssetFolder::Exists(std::string_view path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / std::filesystem::path(path), ec);
}

std::string AssetFolder::Describe() const { return root_.string(); }

}  // namespace platform
