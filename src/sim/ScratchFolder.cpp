/*
 * Gives one run its own folder and opens the progress store inside it; the destructor undoes both.
 */
#include "sim/ScratchFolder.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/Prefs.h"
#include "platform/Resources.h"

namespace {

// Several runs may share one process (tests) or one machine (parallel runs).
std::filesystem::path FreshPath() {
  // Counts runs within the process: the second run of process 41 gets "popsling-sim-41-2".
  static int runs = 0;
  std::error_code ignored;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ignored);
  return base / ("popsling-sim-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
}

}  // namespace

ScratchFolder::ScratchFolder() : path_(FreshPath()) {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  // create_directories returns false for a folder that already exists, hence the removal just
  // before.
  ok_ = std::filesystem::create_directories(path_, error) && !error;
  if (ok_) platform::Prefs::Open(path_ / "progress.db");
}

ScratchFolder::~ScratchFolder() {
  // The store is closed before the folder holding its file is deleted.
  platform::Prefs::Close();
  platform::Resources::ClearTextOverrides();
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
