#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AssetSource.h"

namespace platform {

// Assets as plain files under one folder (the desktop's assets/).
class AssetFolder : public AssetSource {
 public:
  explicit AssetFolder(std::filesystem::path root);

  std::optional<std::string> Read(std::string_view path) const override;
  bool Exists(std::string_view path) const override;
  std::string Describe() const override;

 private:
  std::filesystem::path root_;
};

}  // namespace platform
