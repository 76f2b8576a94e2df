#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the assets' bytes come from: a folder, an archive, or the phone's
// packaged files. Paths are relative and use "/" ("Sprites/ball_red.svg").
// Reads may come from a loader thread as well as the main one.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The whole file, or nothing when it is missing or cannot be read.
  virtual std::optional<std::string> Read(std::string_view path) const = 0;
  virtual bool Exists(std::string_view path) const = 0;
  // Names the source in log lines.
  virtual std::string Describe() const = 0;
};

}  // namespace platform
