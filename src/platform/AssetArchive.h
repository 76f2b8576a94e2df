#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AssetSource.h"

namespace platform {

// Assets inside one zip file, the way a phone's package carries them, read
// with minizip. The archive's list of files is read once when it opens.
class AssetArchive : public AssetSource {
 public:
  // Nothing, with `why` saying what is wrong, when the file is no zip archive.
  static std::unique_ptr<AssetArchive> Open(const std::filesystem::path& file, std::string& why);
  ~AssetArchive() override;
  AssetArchive(const AssetArchive&) = delete;
  AssetArchive& operator=(const AssetArchive&) = delete;

  std::optional<std::string> Read(std::string_view path) const override;
  bool Exists(std::string_view path) const override;
  std::string Describe() const override;

 private:
  struct Entry {
    uint64_t directoryPosition = 0, fileNumber = 0;
    uint64_t size = 0;
  };
  AssetArchive(std::filesystem::path file, void* handle);
  bool ReadIndex();

  std::filesystem::path file_;
  // minizip's unzFile: one reader, so one read at a time.
  void* handle_;
  mutable std::mutex lock_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
