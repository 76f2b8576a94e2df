#pragma once

#include <filesystem>

// A fresh folder under the system's temporary folder for one simulated run:
// a store of its own, so the player's progress is never touched. The store is
// open while the folder lives; both go at the end, with any served level text.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // False when the folder could not be made.
  bool ok() const { return ok_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
};
