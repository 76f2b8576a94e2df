#include "platform/AssetFolder.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

AssetFolder::AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::string> AssetFolder::Read(std::string_view path) const {
  std::error_code ec;
  const std::filesystem::path file = root_ / std::filesystem::path(path);
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool AssetFolder::Exists(std::string_view path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / std::filesystem::path(path), ec);
}

std::string AssetFolder::Describe() const { return root_.string(); }

}  // namespace platform
