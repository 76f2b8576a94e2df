#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/AssetSource.h"

namespace platform {

// Assets read with SDL_RWFromFile. On Android a relative path opens the
// file inside the APK's assets/ through the system's asset manager, so
// `prefix` is empty there; elsewhere it names a folder ("assets/").
class AssetRWops : public AssetSource {
 public:
  explicit AssetRWops(std::string prefix = {});

  std::optional<std::string> Read(std::string_view path) const override;
  bool Exists(std::string_view path) const override;
  std::string Describe() const override;

 private:
  std::string prefix_;
};

}  // namespace platform
